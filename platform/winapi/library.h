#pragma once

#include <string>

// Loading a library by name and looking up its functions. The one library
// there is, "user32.dll", is built in.

using HMODULE = const void *;
using FARPROC = void (*)();

HMODULE LoadLibraryA(const char *name);
FARPROC GetProcAddress(HMODULE library, const char *name);

// For tests: make the library missing, or one of its names.
void library_hide_for_tests(bool library_missing, const std::string &missing_name);
