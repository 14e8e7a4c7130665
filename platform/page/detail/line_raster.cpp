/*
 * Rasterises lines by stepping along the larger axis after clipping the range of steps to the
 * page, and holds pixel coordinates within a fixed bound. The other coordinate is a float sum;
 * when the walk starts past step 0, that sum is first brought to the start step, by repeated
 * addition when the start is near, so the pixels on the page round as a walk from the line's first
 * end would.
 */
#include "platform/page/detail/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A start this many steps off the page is reached by repeating the steps, as
// the line itself would; further off, the start is computed directly.
constexpr int64_t repeated_steps_limit = int64_t{1} << 20;

// Up to 2^20 steps the float sum is repeated one addition at a time, giving the same rounding as
// the walk; further off, one double product is turned into a float.
float minor_at_step(int64_t minor_start, float increment, int64_t steps) {
  if (steps > repeated_steps_limit)
    return static_cast<float>(static_cast<double>(minor_start) + static_cast<double>(steps) * increment);
  float minor = static_cast<float>(minor_start);
  for (int64_t k = 0; k < steps; ++k) minor += increment;
  return minor;
}

} // namespace

double pixel_clamp(double whole) {
  // NaN is returned unchanged rather than clamped.
  if (std::isnan(whole)) return whole;
  return std::clamp(whole, -pixel_coordinate_limit, pixel_coordinate_limit);
}

double pixel_round_even_fraction(float value) { return pixel_clamp(std::nearbyint(static_cast<double>(value))); }

void line_pixels(Page &page, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t attribute, uint16_t style) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const bool x_major = std::llabs(dx) > std::llabs(dy);
  const int64_t major_start = x_major ? x1 : y1;
  const int64_t minor_start = x_major ? y1 : x1;
  const int64_t major_delta = x_major ? dx : dy;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t major_size = x_major ? page.width : page.height;
  const int64_t minor_size = x_major ? page.height : page.width;
  const int64_t steps = std::llabs(major_delta);
  const int64_t direction = major_delta < 0 ? -1 : 1;
  const float increment = steps == 0 ? 0.0f : static_cast<float>(minor_delta) / static_cast<float>(steps);

  // Only the steps whose major coordinate lies on the page are walked.
  int64_t first = direction > 0 ? -major_start : major_start - (major_size - 1);
  int64_t last = direction > 0 ? major_size - 1 - major_start : major_start;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, steps);
  if (first > last) return;

  float minor = minor_at_step(minor_start, increment, first);
  for (int64_t k = first; k <= last; ++k, minor += increment) {
    // Step k uses bit 15 - (k mod 16) of the style, so step 0 and step 16 both use bit 15; a
    // skipped step still advances k and minor.
    if (((style >> (15 - (k & 15))) & 1) == 0) continue;
    const float rounded = std::round(minor);
    // The negated test also drops a NaN minor.
    if (!(rounded >= 0.0f && rounded < static_cast<float>(minor_size))) continue;
    const int64_t major = major_start + direction * k;
    const int64_t x = x_major ? major : static_cast<int64_t>(rounded);
    const int64_t y = x_major ? static_cast<int64_t>(rounded) : major;
    page.set(static_cast<int32_t>(x), static_cast<int32_t>(y), attribute);
  }
}
