/*
 * Holds two sections. Start-up names the window, waits one second, then finds the window's handle
 * by that title. Screen set-up sets the mode, clears the screen, recolours three palette entries
 * and fixes the chart's origin and width.
 */
#include "platform/input/clock.h"
#include "platform/page/screen.h"
#include "platform/runtime/title.h"
#include "platform/text/text.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

void plotter_start_up(PlotterState &s) {
  statement(14, [&] { text_assign(s.window_title, "QN4JVT Velkaro V0.03 18/11/17"); });
  statement(15, [&] { window_title_set(s.window_title); });
  statement(62, [&] { s.pass_count = 99; });
  empty_statement(67);
  empty_statement(68);
  empty_statement(69);
  // The window is created meanwhile on the main thread.
  statement(72, [] { delay_seconds(1.0); });
  statement(73, [&] {
    // FindWindowA takes a NUL-terminated string, so a zero byte is appended before data() is
    // passed.
    const TextValue name = text_concat(s.window_title, text_from_char_code(0));
    s.window_handle = FindWindowA(nullptr, name.data());
  });
}

void screen_set_up(PlotterState &s) {
  statement(108, [] { screen_mode_set(12, 0, 0, 0, 0, screen_mode_given); });
  statement(108, [] { screen_clear(0, 0, {}); });
  statement(109, [] { palette_set(0, 0x333E3F, palette_both_given); });
  statement(110, [] { palette_set(14, 0x3F3F3F, palette_both_given); });
  statement(111, [] { palette_set(15, 0, palette_both_given); });
  statement(112, [&] { s.plot_x0 = 32; });
  statement(112, [&] { s.plot_width = 572; });
  statement(113, [&] { s.plot_y0 = 345; });
}
