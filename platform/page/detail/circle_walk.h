#pragma once

#include "platform/page/detail/page.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

// The outline of a circle or arc, walked in one quarter and mirrored into the
// other three.
struct CircleOutline {
  double centre_x = 0; // the centre pixel, whole
  double centre_y = 0;
  double radius_x = 0; // the horizontal and vertical radii
  double radius_y = 0;
  double steps = 0; // steps in the quarter, whole and finite
  bool full = true; // a whole circle: no angle test
  double start_angle = 0;
  double end_angle = 0;
};

// Sets the outline's pixels that lie on the page in `attribute`; the caller
// holds the page's lock. Step k turns the unit vector (c, s), which starts
// at (1, 0), by a further -delta, accumulated in double precision; its
// offset (trunc(c * radius_x + 0.5), trunc(s * radius_y - 0.5)) is thinned
// so that no plotted offset lies within one pixel of the one before.
//
// A quarter of up to `whole_walk_steps` steps is walked whole. In a larger
// one, so that a huge radius cannot take forever, only the stretches near
// the page are walked, each started a few steps early (so that the thinning
// has settled when it reaches the page) from where the accumulated turns
// bring the vector: a turn of atan2(sin delta, cos delta) per step, its
// length growing as the rounded cos delta and sin delta make it grow. That
// gives the whole walk's pixels for radii up to millions of pixels.
inline constexpr double circle_whole_walk_steps = 1 << 20;
void circle_outline_pixels(Page &page, const CircleOutline &outline, uint8_t attribute,
                           double whole_walk_steps = circle_whole_walk_steps);

// The steps in the quarter of a circle of radius `radius` (before any aspect).
inline double circle_quarter_steps(double radius) { return std::trunc(2 * std::numbers::pi * radius / 4 + 0.5); }

// Whether a round whole circle of this radius (or its magnitude) has its
// pixels kept by whole radius, as the plotter's rings do.
inline constexpr double circle_round_radius_limit = 7;
inline bool circle_is_round_kept(double radius) {
  const double r = std::fabs(radius);
  return r <= circle_round_radius_limit && static_cast<double>(static_cast<int32_t>(r)) == r;
}

// Sets the pixels of the whole round circle of whole radius `radius` about
// the pixel (x, y), within 2^30 of the page, where they fall on the page;
// the caller holds the page's lock.
void circle_round_pixels(Page &page, int32_t x, int32_t y, int32_t radius, uint8_t attribute);

// The pixels of the whole round circle of each kept radius as rows of a
// stamp, once circle_round_pixels has walked that radius and found them to
// fit there: the plotter's rings are stamped from them inline.
struct CircleRoundRows {
  Page::StampRows rows{};
  int32_t reach_x = 0;
  int32_t reach_y = -1; // not walked yet, or not in rows
};
inline thread_local constinit std::array<CircleRoundRows, static_cast<size_t>(circle_round_radius_limit) + 1>
    circle_round_rows{};

// circle_round_pixels for a radius of 0 to 7 whose rows are kept, stamping
// only the rows that hold pixels; false, with nothing set, when they are not
// kept or do not lie on the page in text rows without waiting glyphs.
[[gnu::always_inline]] inline bool circle_round_rows_stamp(Page &page, int32_t x, int32_t y, int32_t radius,
                                                           uint8_t attribute) {
  const CircleRoundRows &kept = circle_round_rows[static_cast<size_t>(radius)];
  const int32_t left = x - kept.reach_x;
  const int32_t top = y - kept.reach_y;
  switch (kept.reach_y) {
  case 0:
    return page.stamp_rows<1>(left, top, kept.rows, attribute);
  case 1:
    return page.stamp_rows<3>(left, top, kept.rows, attribute);
  case 2:
    return page.stamp_rows<5>(left, top, kept.rows, attribute);
  case 3:
    return page.stamp_rows<7>(left, top, kept.rows, attribute);
  default:
    return false;
  }
}
