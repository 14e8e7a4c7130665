#include "platform/winapi/detail/menus.h"

#include "platform/runtime/detail/layer.h"
#include "platform/winapi/user32.h"

#include <cstring>

namespace {

// The items of menu `menu` in `store` (a MenuStore, const or not), nullptr for no such menu.
template <typename Store> auto find_menu(Store &store, HMENU menu) -> decltype(&store.menus.front()) {
  if (menu == 0 || menu > store.menus.size()) return nullptr;
  return &store.menus[menu - 1];
}

// The index of an item given by its position or, when not `by_position`, by
// its identifier (the first item that has it); items.size() when none is.
size_t item_index(const std::vector<MenuItem> &items, uint32_t item, int32_t by_position) {
  if (by_position != 0) return item < items.size() ? item : items.size();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].id == item) return i;
  return items.size();
}

} // namespace

HMENU CreateMenu() {
  MenuStore &store = layer().menus;
  std::lock_guard<std::mutex> guard(store.lock);
  store.menus.emplace_back();
  return static_cast<HMENU>(store.menus.size());
}

int32_t SetMenu(HWND window, HMENU menu) {
  if (window == 0 || window != layer().backend->window_handle()) return 0;
  MenuStore &store = layer().menus;
  std::lock_guard<std::mutex> guard(store.lock);
  if (menu != 0 && find_menu(store, menu) == nullptr) return 0;
  // The highlight is the mouse's on the window's bar, so it stays as it is.
  store.window_menu = menu;
  ++store.version;
  layer().backend->menu_changed();
  return 1;
}

int32_t InsertMenuItemA(HMENU menu, uint32_t item, int32_t by_position, const MENUITEMINFO *info) {
  MenuStore &store = layer().menus;
  std::lock_guard<std::mutex> guard(store.lock);
  std::vector<MenuItem> *items = find_menu(store, menu);
  if (items == nullptr || info == nullptr || info->cbSize != menu_item_info_size) return 0;
  MenuItem entry;
  if (info->fMask & MIIM_TYPE) {
    entry.type = info->fType;
    if (info->fType == MFT_STRING && info->dwTypeData != nullptr) entry.text = info->dwTypeData;
  }
  if (info->fMask & MIIM_STATE) entry.state = info->fState;
  if (info->fMask & MIIM_ID) entry.id = info->wID;
  // A position past the end appends; an identifier that no item has fails.
  const size_t at = item_index(*items, item, by_position);
  if (by_position == 0 && at == items->size()) return 0;
  items->insert(items->begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  ++store.version;
  layer().backend->menu_changed();
  return 1;
}

int32_t GetMenuItemCount(HMENU menu) {
  MenuStore &store = layer().menus;
  std::lock_guard<std::mutex> guard(store.lock);
  const std::vector<MenuItem> *items = find_menu(store, menu);
  return items == nullptr ? -1 : static_cast<int32_t>(items->size());
}

int32_t GetMenuItemInfoA(HMENU menu, uint32_t item, int32_t by_position, MENUITEMINFO *info) {
  MenuStore &store = layer().menus;
  std::lock_guard<std::mutex> guard(store.lock);
  const std::vector<MenuItem> *items = find_menu(store, menu);
  if (items == nullptr || info == nullptr || info->cbSize != menu_item_info_size) return 0;
  const size_t at = item_index(*items, item, by_position);
  if (at == items->size()) return 0;
  const MenuItem &entry = (*items)[at];
  if (info->fMask & MIIM_STATE) {
    const bool lit = store.window_menu == menu && store.highlighted == static_cast<int32_t>(at);
    info->fState = entry.state | (lit ? MFS_HILITE : 0);
    // The window may let a quick click's highlight go once the program has had it.
    if (lit) store.highlight_seen = true;
  }
  if (info->fMask & MIIM_ID) info->wID = entry.id;
  if (info->fMask & MIIM_TYPE) {
    info->fType = entry.type;
    if (info->dwTypeData != nullptr && info->cch > 0) {
      // Copies as much of the text as fits, with its terminating zero byte.
      const size_t room = info->cch - 1;
      const size_t n = entry.text.size() < room ? entry.text.size() : room;
      std::memcpy(info->dwTypeData, entry.text.data(), n);
      info->dwTypeData[n] = '\0';
    }
    info->cch = static_cast<uint32_t>(entry.text.size());
  }
  return 1;
}

MenuBarView menu_bar_view(const MenuStore &store) {
  std::lock_guard<std::mutex> guard(store.lock);
  MenuBarView view;
  view.version = store.version;
  const std::vector<MenuItem> *items = find_menu(store, store.window_menu);
  if (items == nullptr) return view;
  view.attached = true;
  for (const MenuItem &item : *items) view.texts.push_back(item.text);
  view.highlighted = store.highlighted;
  view.seen = store.highlight_seen ? store.highlighted : -1;
  return view;
}

void menu_bar_highlight(MenuStore &store, int32_t position) {
  std::lock_guard<std::mutex> guard(store.lock);
  if (store.highlighted == position) return;
  store.highlighted = position;
  store.highlight_seen = false;
  ++store.version;
}
