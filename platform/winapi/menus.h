#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The menus made through the user32 stand-in. The program thread builds and
// polls them; the window draws the bar attached to it and marks the item
// under a held mouse button as highlighted.
struct MenuItem {
  uint32_t type = 0;
  uint32_t state = 0;
  uint32_t id = 0;
  std::string text;
};

struct MenuStore {
  mutable std::mutex lock;
  std::vector<std::vector<MenuItem>> menus; // handle n is menus[n - 1]
  uint32_t window_menu = 0;                 // the menu attached to the window, 0 for none
  int32_t highlighted = -1;                 // position of the highlighted item on the bar, -1 for none
  uint64_t version = 0;                     // grows with every change the window shows
};
