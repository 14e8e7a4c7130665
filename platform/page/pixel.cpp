/*
 * Sets one pixel in the pen's colour at the point the pen resolves. The last point moves there
 * even when the pixel lies off the page.
 */
#include "platform/page/detail/draw_support.h"
#include "platform/page/detail/line_raster.h"
#include "platform/page/draw.h"

void pixel_set(float x, float y, uint32_t colour, PixelPresence presence) {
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
  // Rounding is half to even, so 639.5 becomes 640 and falls off a 640-wide page.
  if (!(rx >= 0 && rx < page.width && ry >= 0 && ry < page.height)) return;
  PageGuard guard(page);
  page.set(static_cast<int32_t>(rx), static_cast<int32_t>(ry), page_attribute(page, pen->colour));
  page.note_change();
}
