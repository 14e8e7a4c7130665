#pragma once

// The tool's life around the program's routine: the layer's tables and
// defaults, the folder of the executable as the working directory, the
// program thread, the timer-event thread, the pacing thread and the thread
// that answers SIGTERM, SIGINT and SIGHUP, then the window and freeglut's
// event loop on the calling thread, the process's main thread. Never
// returns: the shutdown ends the process with exit code 0 (after a signal
// too), and a display that cannot be had ends it with exit code 1.
[[noreturn]] void window_runtime_run(void (*program)());
