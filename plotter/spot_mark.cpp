#include "platform/page/draw.h"
#include "platform/text/text.h"
#include "plotter/adapters.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

namespace {

// The Other field: 56 cells of row 29 from column 19.
constexpr int32_t other_field_width = 56;

} // namespace

// A listed station's spot is a dot of radius 3 in its colour; any other is a
// black pixel, its call sign going on the Other list.
void spot_mark(PlotterState &s) {
  const int32_t x = s.plot_x0 + s.spot_dx;
  const int32_t y = s.plot_y0 - s.spot_dy;
  const auto colour = static_cast<uint32_t>(s.spot_colour);
  if (condition_holds(272, s.spot_known == 1)) {
    statement(273, [&] { pixel_set(static_cast<float>(x), static_cast<float>(y), colour, pixel_colour_given); });
    for (int32_t radius = 3; radius >= 1; --radius)
      statement(277 - radius, [&] { circle_draw(x, y, radius, colour, 0, 0, 0, circle_colour_given); });
    return;
  }
  statement(280, [&] { pixel_set(static_cast<float>(x), static_cast<float>(y), 15, pixel_colour_given); });
  // Only the list's first 56 bytes are ever shown, and every reload empties
  // it: once it holds that many, neither the search nor the append can change
  // anything seen, so the list stops there instead of growing without bound.
  if (s.other_calls.length() < other_field_width &&
      condition_holds(281, text_find(0, s.other_calls, s.spot.call_sign, {}) == 0)) {
    statement(282, [&] { text_append(text_append(s.other_calls, s.spot.call_sign), " "); });
  }
  statement(284, [] { locate(29, 19); });
  statement(284, [] { print_item(spaces(other_field_width)); });
  statement(285, [] { locate(29, 19); });
  statement(285, [&] { print_item(s.other_calls.view().substr(0, other_field_width)); });
}
