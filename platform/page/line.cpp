/*
 * Draws lines, boxes and filled boxes. It takes a pen, resolves both points, rounds them to
 * pixels, and then fills a clipped rectangle or rasterises with line_pixels while holding the
 * page's lock.
 */
#include "platform/page/detail/draw_support.h"
#include "platform/page/detail/line_raster.h"
#include "platform/page/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Clamping comes before the casts, so far-off coordinates never reach int32. Example: x1 = -5, x2
// = 3 gives left 0, right 3. A box wholly off the page ends with left > right or top > bottom.
void filled_box(Page &page, double x1, double y1, double x2, double y2, uint8_t attribute) {
  const double left = std::max(std::min(x1, x2), 0.0);
  const double right = std::min(std::max(x1, x2), page.width - 1.0);
  const double top = std::max(std::min(y1, y2), 0.0);
  const double bottom = std::min(std::max(y1, y2), page.height - 1.0);
  if (left > right || top > bottom) return;
  page.fill(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
            static_cast<int32_t>(bottom), attribute);
}

} // namespace

void line_draw(float x1, float y1, float x2, float y2, uint32_t colour, LineShape shape, uint32_t style,
               LinePresence presence) {
  const std::optional<Pen> pen = pen_take(colour, has(presence, line_colour_given));
  if (!pen) return;
  // An unknown shape raises an error before the last point or colour changes.
  if (shape != line_shape_line && shape != line_shape_box && shape != line_shape_filled_box) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  Page &page = pen->page;
  // Without a first point the line starts at the last point drawn.
  const auto [first_x, first_y] = has(presence, line_first_given)
                                      ? pen->point(x1, y1, has(presence, line_first_relative))
                                      : std::pair{page.last_x, page.last_y};
  const bool second_relative = has(presence, line_second_relative);
  // A relative second point is offset from the resolved first point, which may itself be the last
  // point drawn.
  const float second_x = second_relative ? first_x + x2 : x2;
  const float second_y = second_relative ? first_y + y2 : y2;
  // Only 16 bits of a given style count; without one every bit is set, for a solid line.
  const auto used_style = static_cast<uint16_t>(has(presence, line_style_given) ? style & 0xFFFF : 0xFFFF);
  // The last point and colour are updated even when a NaN point later stops the drawing.
  page.last_x = second_x;
  page.last_y = second_y;
  page.draw_colour = pen->colour;

  const double ax = pixel_round_even(first_x);
  const double ay = pixel_round_even(first_y);
  const double bx = pixel_round_even(second_x);
  const double by = pixel_round_even(second_y);
  // A point that is no number lies nowhere on the page.
  if (std::isnan(ax) || std::isnan(ay) || std::isnan(bx) || std::isnan(by)) return;
  const uint8_t attribute = page_attribute(page, pen->colour);

  PageGuard guard(page);
  if (shape == line_shape_filled_box) {
    filled_box(page, ax, ay, bx, by, attribute);
  } else {
    const auto x_1 = static_cast<int64_t>(ax);
    const auto y_1 = static_cast<int64_t>(ay);
    const auto x_2 = static_cast<int64_t>(bx);
    const auto y_2 = static_cast<int64_t>(by);
    if (shape == line_shape_line) {
      line_pixels(page, x_1, y_1, x_2, y_2, attribute, used_style);
    } else {
      // The box's outline is four lines taken corner to corner in turn: (x_1,y_1), (x_2,y_1),
      // (x_2,y_2), (x_1,y_2).
      line_pixels(page, x_1, y_1, x_2, y_1, attribute, used_style);
      line_pixels(page, x_2, y_1, x_2, y_2, attribute, used_style);
      line_pixels(page, x_2, y_2, x_1, y_2, attribute, used_style);
      line_pixels(page, x_1, y_2, x_1, y_1, attribute, used_style);
    }
  }
  // The version rises once a drawing, whether or not any pixel fell on the page.
  ++page.version;
}
