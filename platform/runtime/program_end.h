#pragma once

// Ends the program: the prompt on the last row, a key, then the shutdown.
[[noreturn]] void program_end();
