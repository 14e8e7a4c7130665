#pragma once

#include "platform/runtime/detail/layer.h"

#include <functional>

// The orderly end of the tool, in the steps the pacing thread (or the
// headless backend in its place) takes.

// Whether the shutdown is asked for: stop_flag, set by Break, by No in an
// error box and by the program's end.
bool shutdown_requested(const Layer &l);

// Tells every thread to stop: the program thread stops at its next check.
void shutdown_begin(Layer &l);

// Once the program thread and the timer thread have stopped: every open file
// is closed, and the result is the exit code with which the process ends.
// Nothing else runs on the layer by then.
int shutdown_finish(Layer &l);

// The program thread stops for good.
[[noreturn]] void program_thread_stop(Layer &l);

// The program thread's routine, run to its end: a routine that returns ends
// the tool as the program's end does.
void program_thread_run(const std::function<void()> &routine);
