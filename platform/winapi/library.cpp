/*
 * Imitates loading user32.dll. The handle is the address of the built-in name string, and lookups
 * answer from a fixed table of functions. Both calls work on the layer's LibraryLookup, whose
 * switches can hide the library or one name, and whose record of names asked is emptied by each
 * load attempt.
 */
#include "platform/winapi/library.h"

#include "platform/runtime/detail/layer.h"
#include "platform/winapi/user32.h"

#include <cstring>
#include <strings.h>

namespace {

struct Export {
  const char *name;
  FARPROC address;
};

const Export user32_exports[] = {
    {"CreateMenu", reinterpret_cast<FARPROC>(&CreateMenu)},
    {"SetMenu", reinterpret_cast<FARPROC>(&SetMenu)},
    {"InsertMenuItemA", reinterpret_cast<FARPROC>(&InsertMenuItemA)},
    {"GetMenuItemCount", reinterpret_cast<FARPROC>(&GetMenuItemCount)},
    {"GetMenuItemInfoA", reinterpret_cast<FARPROC>(&GetMenuItemInfoA)},
    {"FindWindowA", reinterpret_cast<FARPROC>(&FindWindowA)},
};

const char user32_name[] = "user32.dll";

} // namespace

HMODULE LoadLibraryA(const char *name) {
  LibraryLookup &lookup = layer().library;
  // Cleared even when the load fails, so the record covers only lookups since the latest attempt.
  lookup.names_asked.clear();
  // Library names ignore letter case.
  if (lookup.library_missing || name == nullptr || strcasecmp(name, user32_name) != 0) return nullptr;
  return user32_name;
}

FARPROC GetProcAddress(HMODULE library, const char *name) {
  if (library != user32_name || name == nullptr) return nullptr;
  LibraryLookup &lookup = layer().library;
  // Recorded before any check, so hidden and unknown names appear in the record too.
  lookup.names_asked.emplace_back(name);
  if (lookup.missing_name == name) return nullptr;
  for (const Export &e : user32_exports)
    if (std::strcmp(e.name, name) == 0) return e.address;
  return nullptr;
}

void library_hide_for_tests(bool library_missing, const std::string &missing_name) {
  LibraryLookup &lookup = layer().library;
  lookup.library_missing = library_missing;
  lookup.missing_name = missing_name;
}

const std::vector<std::string> &library_names_asked_for_tests() { return layer().library.names_asked; }
