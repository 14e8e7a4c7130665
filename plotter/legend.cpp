#include "platform/page/draw.h"
#include "platform/page/screen.h"
#include "plotter/adapters.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

namespace {

struct Place {
  int32_t row;
  int32_t column;
};

// Places 1 to 3 in the left column, 4 to 6 in the right.
constexpr std::array<Place, 6> places = {{{26, 12}, {27, 12}, {28, 12}, {26, 25}, {27, 25}, {28, 25}}};

// A sample stands 10 pixels left of its text, on the eighth pixel row of the text row.
double sample_x(const Place &p) { return 8.0 * (p.column - 1) - 10; }
double sample_y(const Place &p) { return 16.0 * (p.row - 1) + 7; }

} // namespace

void legend_draw(PlotterState &s) {
  for (size_t k = 0; k < places.size(); ++k) {
    const int32_t number = 165 + static_cast<int32_t>(k);
    statement(number, [&] { colour_set(static_cast<uint32_t>(s.call_colours[k]), 0, 0, colour_foreground_given); });
    statement(number, [&] { locate(places[k].row, places[k].column); });
    statement(number, [&] { print_item(s.settings.call_signs[k].view()); });
  }
  statement(171, [] { colour_set(15, 0, 0, colour_foreground_given); });
  statement(172, [] { locate(29, 12); });
  statement(172, [] { print_item("Other:"); });

  // Three rings about each sample centre: lines 173 to 181, then 183 to 191.
  for (size_t k = 0; k < places.size(); ++k) {
    const int32_t first = (k < 3 ? 173 : 174) + 3 * static_cast<int32_t>(k);
    for (int32_t ring = 0; ring < 3; ++ring) {
      statement(first + ring, [&] {
        circle_draw(sample_x(places[k]), sample_y(places[k]), 3 - ring, static_cast<uint32_t>(s.call_colours[k]), 0, 0,
                    0, circle_colour_given);
      });
    }
  }
  statement(193, [] { pixel_set(78, 455, 15, pixel_colour_given); });

  // The Other field, emptied for this reload's Other list.
  statement(194, [] { locate(29, 19); });
  statement(194, [] { print_item(spaces(56)); });
}
