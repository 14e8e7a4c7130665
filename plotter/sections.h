#pragma once

#include "plotter/state.h"

// The sections of program_main, in the order in which they run.

void plotter_start_up(PlotterState &s);
void menu_bar_build(PlotterState &s);
void screen_set_up(PlotterState &s);
[[noreturn]] void main_loop(PlotterState &s);

// The sections of one main-loop pass.
void menu_poll(PlotterState &s);
void settings_load(PlotterState &s);
void legend_draw(PlotterState &s);
void chart_background_draw(PlotterState &s);
void spot_log_read(PlotterState &s);

// The sections run for each spot-log record.
void latest_spot_show(PlotterState &s);
void spot_classify(PlotterState &s);
void spot_place(PlotterState &s);
void spot_mark(PlotterState &s);

// Loads "user32.dll" and looks up its menu functions, before the first
// statement; a missing library or function is a critical error.
void user32_load(User32Functions &functions);
