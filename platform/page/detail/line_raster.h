#pragma once

#include "platform/page/detail/page.h"

#include <cmath>
#include <cstdint>

// Pixel coordinates far off the page are held at this distance: still off
// the page, and small enough for exact 64-bit stepping.
inline constexpr double pixel_coordinate_limit = 2147483648.0;

// A whole pixel coordinate held within the limit; NaN stays NaN.
double pixel_clamp(double whole);

// A coordinate that is already whole, as most are, within 2^30: it is its
// own rounding either way, found without a library call.
inline bool pixel_is_whole(double value) {
  return std::fabs(value) < 0x1p30 && static_cast<double>(static_cast<int32_t>(value)) == value;
}

// A drawing coordinate rounded to the nearest whole pixel, ties to even, and
// held within the limit; NaN stays NaN.
double pixel_round_even_fraction(float value);
inline double pixel_round_even(float value) {
  return pixel_is_whole(value) ? static_cast<double>(value) : pixel_round_even_fraction(value);
}

// A coordinate rounded to the nearest whole pixel, ties away from zero.
inline double pixel_round_away(double value) { return pixel_is_whole(value) ? value : std::round(value); }

// Sets the pixels of a line between two whole pixel positions within the
// limit, both ends included, in `attribute`. It steps one pixel at a time
// along the larger extent (y when both are equal); the other coordinate
// starts at the first point's and advances by its extent over the larger one
// per step in single precision, each pixel taking it rounded half away from
// zero. Bit 15 of `style` decides the first pixel, then each lower bit the
// next, repeating every 16 pixels. Pixels off the page are skipped and keep
// their place in the style. The caller holds the page's lock.
void line_pixels(Page &page, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t attribute, uint16_t style);
