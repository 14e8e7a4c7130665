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
  bool highlight_seen = false;              // a poll has reported the highlighted item as highlighted
  uint64_t version = 0;                     // grows with every change the window shows
};

// The bar attached to the window, as the window draws it.
struct MenuBarView {
  bool attached = false;
  std::vector<std::string> texts; // the items' texts in bar order
  int32_t highlighted = -1;
  int32_t seen = -1; // the highlighted position once a poll has reported it, else -1
  uint64_t version = 0;
};

MenuBarView menu_bar_view(const MenuStore &store);

// Highlights the item at `position` on the attached bar; -1 un-highlights.
void menu_bar_highlight(MenuStore &store, int32_t position);
