#pragma once

#include "platform/page/detail/frame.h"
#include "platform/winapi/detail/menus.h"

#include <cstdint>
#include <string>
#include <vector>

// The menu bar as the window shows it: a strip above the page, like a plain
// desktop menu bar. Light grey, a grey line along its foot, each item's text
// in black in the 8x16 font with a character's width of room on either
// side; the highlighted item white on blue.
inline constexpr int32_t menu_strip_height = 20;
inline constexpr int32_t menu_strip_text_top = 2;
inline constexpr int32_t menu_strip_item_padding = 8;
inline constexpr uint32_t menu_strip_background = 0xF0F0F0;
inline constexpr uint32_t menu_strip_foot_line = 0xC8C8C8;
inline constexpr uint32_t menu_strip_text = 0x000000;
inline constexpr uint32_t menu_strip_highlight = 0x0078D7;
inline constexpr uint32_t menu_strip_highlight_text = 0xFFFFFF;

// The pixels an item covers across the strip, left to right.
struct MenuStripSpan {
  int32_t left;
  int32_t right; // one past the last
};

// The items' spans, in bar order from the strip's left edge.
std::vector<MenuStripSpan> menu_strip_layout(const std::vector<std::string> &texts);

// The position of the item at pixel x, y of the strip, -1 for none (the foot
// line belongs to no item).
int32_t menu_strip_item_at(const std::vector<std::string> &texts, int32_t x, int32_t y);

// Draws the bar into `frame`, `width` pixels wide and menu_strip_height high.
void menu_strip_draw(const MenuBarView &bar, int32_t width, Frame &frame);
