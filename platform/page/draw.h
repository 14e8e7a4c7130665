#pragma once

#include "platform/page/detail/circle_walk.h"
#include "platform/page/detail/draw_support.h"
#include "platform/page/detail/line_raster.h"
#include "platform/runtime/presence.h"

#include <cmath>
#include <concepts>
#include <cstdint>

// Lines, boxes, circles and pixels on the page that drawing acts on.

PRESENCE_MASK(LinePresence, line_first_given = 1, line_second_relative = 2, line_first_relative = 4,
              line_colour_given = 8, line_style_given = 16);
// What line_draw draws between its two points.
enum class LineShape : int32_t {
  line_shape_line = 0,
  line_shape_box = 1,
  line_shape_filled_box = 2,
};
using enum LineShape;
void line_draw(float x1, float y1, float x2, float y2, uint32_t colour, LineShape shape, uint32_t style,
               LinePresence presence);

PRESENCE_MASK(CirclePresence, circle_centre_relative = 1, circle_colour_given = 2, circle_start_given = 4,
              circle_end_given = 8, circle_aspect_given = 16);
// Draws any circle or arc, walking its outline (circle.cpp).
void circle_draw_walked(double x, double y, double radius, uint32_t colour, double start_angle, double end_angle,
                        double aspect, CirclePresence presence);
namespace draw_detail {
// A whole round circle of kept radius `r` about the whole pixel (cx, cy),
// within 2^30 of the origin, with nothing but its colour given: the walk's
// steps in whole pixels, and the pixels kept for its radius stamped.
[[gnu::always_inline]] inline void circle_draw_kept(Page &page, int32_t cx, int32_t cy, int32_t r, uint32_t colour,
                                                    CirclePresence presence) {
  page.last_x = static_cast<float>(cx);
  page.last_y = static_cast<float>(cy);
  // Its box (radius + 0.5 about the centre) wholly off the page: nothing drawn.
  if (cx + r < 0 || cx - r >= page.width || cy + r < 0 || cy - r >= page.height) return;
  const uint32_t used_colour = pen_colour(page, colour, has(presence, circle_colour_given));
  page.draw_colour = used_colour;
  PageGuard guard(page);
  const uint8_t attribute = page_attribute(page, used_colour);
  if (!circle_round_rows_stamp(page, cx, cy, r, attribute)) circle_round_pixels(page, cx, cy, r, attribute);
  page.note_change();
}
} // namespace draw_detail

[[gnu::always_inline]] inline void circle_draw(double x, double y, double radius, uint32_t colour, double start_angle,
                                               double end_angle, double aspect, CirclePresence presence) {
  // A whole circle of a small whole radius about a whole pixel, with nothing
  // but its colour given, as the plotter's rings.
  Layer &l = layer();
  Page &page = l.page;
  if ((presence | circle_colour_given) != circle_colour_given || !pixel_is_whole(x) || !pixel_is_whole(y) ||
      !circle_is_round_kept(radius) || error_pending(l.words) || page_is_text_screen(page))
    return circle_draw_walked(x, y, radius, colour, start_angle, end_angle, aspect, presence);
  draw_detail::circle_draw_kept(page, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                static_cast<int32_t>(std::fabs(radius)), colour, presence);
}

// The same for a centre and radius in integers, as the plotter gives them:
// they are whole already, and need no test of it.
template <std::integral X, std::integral Y, std::integral R>
[[gnu::always_inline]] inline void circle_draw(X x, Y y, R radius, uint32_t colour, double start_angle,
                                               double end_angle, double aspect, CirclePresence presence) {
  constexpr auto near = [](auto value) { return value < (1 << 30) && value > -(1 << 30); };
  Layer &l = layer();
  Page &page = l.page;
  if ((presence | circle_colour_given) != circle_colour_given || !near(x) || !near(y) || radius > 7 || radius < -7 ||
      error_pending(l.words) || page_is_text_screen(page))
    return circle_draw(static_cast<double>(x), static_cast<double>(y), static_cast<double>(radius), colour, start_angle,
                       end_angle, aspect, presence);
  draw_detail::circle_draw_kept(page, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                static_cast<int32_t>(radius < 0 ? -radius : radius), colour, presence);
}

PRESENCE_MASK(PixelPresence, pixel_relative = 1, pixel_colour_given = 2);
// Inline: the reload sets a pixel for most spots.
[[gnu::always_inline]] inline void pixel_set(float x, float y, uint32_t colour, PixelPresence presence) {
  const std::optional<Pen> pen = pen_take(colour, has(presence, pixel_colour_given));
  if (!pen) return;
  Page &page = pen->page;
  const auto [px, py] = pen->point(x, y, has(presence, pixel_relative));
  page.last_x = px;
  page.last_y = py;
  page.draw_colour = pen->colour;

  // NaN fails both tests.
  const double rx = pixel_round_even(px);
  const double ry = pixel_round_even(py);
  if (!(rx >= 0 && rx < page.width && ry >= 0 && ry < page.height)) return;
  PageGuard guard(page);
  page.set(static_cast<int32_t>(rx), static_cast<int32_t>(ry), page_attribute(page, pen->colour));
  page.note_change();
}
