#include "platform/page/draw.h"
#include "platform/page/screen.h"
#include "plotter/adapters.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

namespace {

struct Label {
  int32_t line;
  int32_t row;
  const char *text;
};

// The SNR scale, 5 dB every two text rows, and the axis captions.
constexpr std::array<Label, 12> labels = {{{222, 22, "-30"},
                                           {223, 20, "-25"},
                                           {224, 18, "-20"},
                                           {225, 16, "-15"},
                                           {226, 14, "-10"},
                                           {227, 12, "- 5"},
                                           {228, 10, "  0"},
                                           {229, 8, "+ 5"},
                                           {230, 6, "+10"},
                                           {231, 4, "+15"},
                                           {232, 3, " dB"},
                                           {233, 23, "SNR"}}};

constexpr const char *hours_axis = "00    02    04    06    08    10    12    14    16    18    20    22     hrs";

} // namespace

void chart_background_draw(PlotterState &s) {
  const int32_t x0 = s.plot_x0;
  const int32_t y0 = s.plot_y0;
  const int32_t right = s.plot_x0 + s.plot_width + 8;

  // The white plot area, which also erases the previous reload's spots, and its frame.
  statement(202, [&] { draw(x0 - 2, y0 + 20, right, y0 - 321, 14, line_shape_filled_box); });
  statement(204, [&] { draw(x0 - 2, y0 + 20, right, y0 - 321, 8, line_shape_box); });
  // Grid lines every 10 dB from -30 dB up.
  for (int32_t k = 0; k < 5; ++k)
    statement(205 + k, [&] { draw(x0 - 5, y0 - 1 - 64 * k, right, y0 - 1 - 64 * k, 7, line_shape_line); });
  // An hour tick under the frame every 24 pixels, 25 of them; the loop ends by its test at line 211.
  for (s.hour_tick = 0; !condition_holds(211, s.hour_tick > 24); ++s.hour_tick) {
    statement(213, [&] { draw(x0 + 24 * s.hour_tick, y0 + 21, x0 + 24 * s.hour_tick, y0 + 24, 8, line_shape_line); });
  }
  // The legend's frame.
  statement(216, [&] { draw(x0 - 2, y0 + 120, right, y0 + 50, 8, line_shape_box); });

  statement(219, [] { colour_set(15, 0, 0, colour_foreground_given); });
  statement(220, [] { locate(24, 4); });
  statement(221, [] { print_item(hours_axis); });
  for (const Label &label : labels) {
    statement(label.line, [&] { locate(label.row, 1); });
    statement(label.line, [&] { print_item(label.text); });
  }
}
