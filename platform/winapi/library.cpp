#include "platform/winapi/library.h"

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

bool hide_library = false;
std::string hidden_name;
std::vector<std::string> names_asked;

} // namespace

HMODULE LoadLibraryA(const char *name) {
  names_asked.clear();
  // Library names ignore letter case.
  if (hide_library || name == nullptr || strcasecmp(name, user32_name) != 0) return nullptr;
  return user32_name;
}

FARPROC GetProcAddress(HMODULE library, const char *name) {
  if (library != user32_name || name == nullptr) return nullptr;
  names_asked.emplace_back(name);
  if (hidden_name == name) return nullptr;
  for (const Export &e : user32_exports)
    if (std::strcmp(e.name, name) == 0) return e.address;
  return nullptr;
}

void library_hide_for_tests(bool library_missing, const std::string &missing_name) {
  hide_library = library_missing;
  hidden_name = missing_name;
}

const std::vector<std::string> &library_names_asked_for_tests() { return names_asked; }
