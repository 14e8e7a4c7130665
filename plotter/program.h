#pragma once

#include "plotter/state.h"

// The plotter's routine, on a state of its own.
[[noreturn]] void program_main();
// The same routine on the state given, which tests keep to read afterwards.
[[noreturn]] void program_run(PlotterState &s);
