#pragma once

// The entry of the program thread.
[[noreturn]] void program_thread_start();
// The plotter's routine.
[[noreturn]] void program_main();
