#pragma once

#include <cstdint>

// Our stand-in for the few user32 functions the plotter calls: finding its
// window by title, and a menu bar that the window draws above the page.
// Handles are small integers, 0 meaning none.

using HWND = uint32_t;
using HMENU = uint32_t;

// The menu item record in its 44-byte form. Its pointer-sized fields are
// wider here, so `cbSize` 44 marks the form rather than giving its size.
struct MENUITEMINFO {
  uint32_t cbSize;
  uint32_t fMask;
  uint32_t fType;
  uint32_t fState;
  uint32_t wID;
  HMENU hSubMenu;
  uint32_t hbmpChecked;
  uint32_t hbmpUnchecked;
  uintptr_t dwItemData;
  char *dwTypeData;
  uint32_t cch;
};

inline constexpr uint32_t menu_item_info_size = 44;
inline constexpr uint32_t MIIM_STATE = 1;
inline constexpr uint32_t MIIM_ID = 2;
inline constexpr uint32_t MIIM_TYPE = 16;
inline constexpr uint32_t MFT_STRING = 0;
inline constexpr uint32_t MFS_HILITE = 0x80;

HWND FindWindowA(const char *class_name, const char *window_name);

HMENU CreateMenu();
int32_t SetMenu(HWND window, HMENU menu);
int32_t InsertMenuItemA(HMENU menu, uint32_t item, int32_t by_position, const MENUITEMINFO *info);
int32_t GetMenuItemCount(HMENU menu);
int32_t GetMenuItemInfoA(HMENU menu, uint32_t item, int32_t by_position, MENUITEMINFO *info);

using CreateMenuFunction = HMENU (*)();
using SetMenuFunction = int32_t (*)(HWND, HMENU);
using InsertMenuItemAFunction = int32_t (*)(HMENU, uint32_t, int32_t, const MENUITEMINFO *);
using GetMenuItemCountFunction = int32_t (*)(HMENU);
using GetMenuItemInfoAFunction = int32_t (*)(HMENU, uint32_t, int32_t, MENUITEMINFO *);
