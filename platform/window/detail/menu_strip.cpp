/*
 * Lays out, hit-tests and draws the menu strip. menu_strip_layout gives each item a span from its
 * text's length alone. menu_strip_item_at and menu_strip_draw each work that layout out again from
 * the same texts, so a click lands on the item that was drawn there. Drawing fills the background
 * and the foot line first, then each item's highlight and its text in the font.
 */
#include "platform/window/detail/menu_strip.h"

#include "platform/page/detail/font.h"

#include <algorithm>

namespace {

constexpr int32_t item_bottom = menu_strip_height - 1; // the foot line's row

// Clamps x to the frame but not y, so callers must keep rows within the strip's height. Every
// pixel gets 0xFF in its top byte.
void fill(Frame &frame, int32_t left, int32_t right, int32_t top, int32_t bottom, uint32_t colour) {
  left = std::max(left, 0);
  right = std::min(right, frame.width);
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) frame.at(x, y) = 0xFF000000u | colour;
}

void text_draw(Frame &frame, const std::string &text, int32_t left, uint32_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    const int32_t x0 = left + static_cast<int32_t>(i) * font_glyph_width;
    for (int32_t row = 0; row < font_glyph_height; ++row)
      for (int32_t column = 0; column < font_glyph_width; ++column) {
        const int32_t x = x0 + column;
        // Columns only grow to the right, so once one passes the edge, the rest of the text would
        // pass it too.
        if (x >= frame.width) return;
        if (font_ink(code, row, column))
          fill(frame, x, x + 1, menu_strip_text_top + row, menu_strip_text_top + row + 1, colour);
      }
  }
}

} // namespace

std::vector<MenuStripSpan> menu_strip_layout(const std::vector<std::string> &texts) {
  std::vector<MenuStripSpan> spans;
  // Far wider than any window; it keeps the sums of absurdly long texts in range.
  constexpr size_t longest_counted = 1 << 16;
  int32_t left = 0;
  for (const std::string &text : texts) {
    const auto characters = static_cast<int32_t>(std::min(text.size(), longest_counted));
    // A four-character text is 2*8 + 4*8 = 48 pixels wide, so the first item spans 0 to 48 and the
    // next one begins at 48.
    const int32_t width = 2 * menu_strip_item_padding + characters * font_glyph_width;
    spans.push_back({left, left + width});
    left += width;
  }
  return spans;
}

int32_t menu_strip_item_at(const std::vector<std::string> &texts, int32_t x, int32_t y) {
  // Rows at item_bottom and below, which hold the foot line, and rows outside the strip hit no
  // item.
  if (y < 0 || y >= item_bottom) return -1;
  const std::vector<MenuStripSpan> spans = menu_strip_layout(texts);
  for (size_t i = 0; i < spans.size(); ++i)
    if (x >= spans[i].left && x < spans[i].right) return static_cast<int32_t>(i);
  return -1;
}

void menu_strip_draw(const MenuBarView &bar, int32_t width, Frame &frame) {
  frame.width = width;
  frame.height = menu_strip_height;
  frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(menu_strip_height), 0);
  fill(frame, 0, width, 0, item_bottom, menu_strip_background);
  fill(frame, 0, width, item_bottom, menu_strip_height, menu_strip_foot_line);
  const std::vector<MenuStripSpan> spans = menu_strip_layout(bar.texts);
  for (size_t i = 0; i < spans.size(); ++i) {
    // A highlighted value of -1 matches no item, so nothing is lit.
    const bool lit = static_cast<int32_t>(i) == bar.highlighted;
    if (lit) fill(frame, spans[i].left, spans[i].right, 0, item_bottom, menu_strip_highlight);
    text_draw(frame, bar.texts[i], spans[i].left + menu_strip_item_padding,
              lit ? menu_strip_highlight_text : menu_strip_text);
  }
}
