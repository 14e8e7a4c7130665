#pragma once

#include <string>
#include <vector>

// Loading a library by name and looking up its functions. The one library
// there is, "user32.dll", is built in.

using HMODULE = const void *;
using FARPROC = void (*)();

HMODULE LoadLibraryA(const char *name);
FARPROC GetProcAddress(HMODULE library, const char *name);

// The lookup's test switches and its record, kept on the layer so that each
// fresh layer starts with the library whole.
struct LibraryLookup {
  bool library_missing = false;
  std::string missing_name;
  std::vector<std::string> names_asked; // since the last attempt to load it, in order
};

// For tests: make the current layer's library missing, or one of its names;
// and the names asked of it since the last attempt to load it, in order.
void library_hide_for_tests(bool library_missing, const std::string &missing_name);
const std::vector<std::string> &library_names_asked_for_tests();
