/*
 * Starts the plotter by handing program_main to the window runtime.
 */
#include "platform/window/window_runtime.h"
#include "plotter/program.h"

int main() { window_runtime_run(program_main); }
