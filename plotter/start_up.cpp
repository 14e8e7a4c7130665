#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/title.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

void plotter_start_up(PlotterState &s) {
  line(14, [&] { text_assign(s.window_title, "QN4JVT Velkaro V0.03 18/11/17"); });
  line(15, [&] { window_title_set(s.window_title); });
  line(62, [&] { s.pass_count = 99; });
  line(67, [] {});
  line(68, [] {});
  line(69, [] {});
  // The window is created meanwhile on the main thread.
  line(72, [] { delay_seconds(1.0); });
  line(73, [&] { s.window_handle = FindWindowA(nullptr, text_concat(s.window_title, text_from_char_code(0)).data()); });
}

void screen_set_up(PlotterState &s) {
  line(108, [] { screen_mode_set(12, 0, 0, 0, 0, screen_mode_given); });
  line(108, [] { screen_clear(0, 0, 0); });
  line(109, [] { palette_set(0, 0x333E3F, palette_both_given); });
  line(110, [] { palette_set(14, 0x3F3F3F, palette_both_given); });
  line(111, [] { palette_set(15, 0, palette_both_given); });
  line(112, [&] { s.plot_x0 = 32; });
  line(112, [&] { s.plot_width = 572; });
  line(113, [&] { s.plot_y0 = 345; });
}
