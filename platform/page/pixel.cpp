#include "platform/page/detail/draw_support.h"
#include "platform/page/detail/line_raster.h"
#include "platform/page/draw.h"

void pixel_set(float x, float y, uint32_t colour, int32_t presence) {
  Layer &l = layer();
  if (!drawing_allowed(l)) return;
  Page &page = l.page;
  const bool relative = (presence & pixel_relative) != 0;
  const float px = relative ? page.last_x + x : x;
  const float py = relative ? page.last_y + y : y;
  const uint32_t used_colour = (presence & pixel_colour_given) != 0 ? colour : page.foreground;
  page.last_x = px;
  page.last_y = py;
  page.draw_colour = used_colour;

  // NaN fails both tests.
  const double rx = pixel_round_even(px);
  const double ry = pixel_round_even(py);
  if (!(rx >= 0 && rx < page.width && ry >= 0 && ry < page.height)) return;
  PageGuard guard(page);
  page.set(static_cast<int32_t>(rx), static_cast<int32_t>(ry), page_attribute(page, used_colour));
  page.note_change();
}
