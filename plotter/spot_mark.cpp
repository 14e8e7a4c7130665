#include "platform/draw.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

// A listed station's spot is a dot of radius 3 in its colour; any other is a
// black pixel, its call sign going on the Other list.
void spot_mark(PlotterState &s) {
  const int32_t x = s.plot_x0 + s.spot_dx;
  const int32_t y = s.plot_y0 - s.spot_dy;
  const auto colour = static_cast<uint32_t>(s.spot_colour);
  if (test(272, s.spot_known == 1)) {
    line(273, [&] { pixel_set(static_cast<float>(x), static_cast<float>(y), colour, pixel_colour_given); });
    for (int32_t radius = 3; radius >= 1; --radius)
      line(277 - radius, [&] { circle_draw(x, y, radius, colour, 0, 0, 0, circle_colour_given); });
    return;
  }
  line(280, [&] { pixel_set(static_cast<float>(x), static_cast<float>(y), 15, pixel_colour_given); });
  if (test(281, !s.other_calls_index.holds(s.other_calls, s.spot.call_sign))) {
    // Appended in place: the list can grow long, and copying it whole for every new call sign would not do.
    line(282, [&] {
      text_append(text_append(s.other_calls, s.spot.call_sign), " ");
      s.other_calls_index.added(s.spot.call_sign);
    });
  }
  line(284, [] { locate(29, 19); });
  line(284, [] { print_item(spaces(56)); });
  line(285, [] { locate(29, 19); });
  line(285, [&] { print_item(s.other_calls.view().substr(0, 56)); });
}
