/*
 * Tests the menu strip drawn above the page: how menu_strip_layout places items side by side, each
 * as wide as its text plus one character of padding either side, how menu_strip_item_at maps a
 * point to an item, and whether menu_strip_draw paints each pixel as expected_colour predicts from
 * the same layout and the font's glyph bitmap. Texts wider than the strip are cut at its right
 * edge.
 */
#include "platform/window/detail/menu_strip.h"

#include "platform/page/detail/font.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> tool_items = {"Edit setup file", "Help"};

TEST(MenuStrip, ItemsSitLeftToRightEachItsTextAndACharacterEitherSide) {
  const std::vector<MenuStripSpan> spans = menu_strip_layout(tool_items);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].left, 0);
  // "Edit setup file" is 15 characters plus 2 of padding, 17 in all; 136 / 17 gives 8 pixels per
  // character. "Help" adds 6 × 8 = 48, so it ends at 184.
  EXPECT_EQ(spans[0].right, 136);
  EXPECT_EQ(spans[1].left, 136);
  EXPECT_EQ(spans[1].right, 184);

  struct Case {
    int32_t x;
    int32_t y;
    int32_t item;
  };
  // Rows 0 to 18 fall on an item, but row 19 and rows outside the strip do not, nor do x = 184 and
  // beyond, or negative x.
  for (const Case &c : {Case{0, 0, 0}, Case{135, 18, 0}, Case{136, 10, 1}, Case{183, 0, 1}, Case{184, 10, -1},
                        Case{639, 10, -1}, Case{-1, 10, -1}, Case{50, 19, -1}, Case{50, -1, -1}, Case{50, 40, -1}})
    EXPECT_EQ(menu_strip_item_at(tool_items, c.x, c.y), c.item) << c.x << "," << c.y;
  // With no items, every point is off the strip's items.
  EXPECT_EQ(menu_strip_item_at({}, 0, 0), -1);
}

// The colour the strip should show at x, y: the item's ground, the glyph's
// ink where the font has it, the foot line along the last row.
uint32_t expected_colour(int32_t x, int32_t y, int32_t highlighted) {
  // The foot line is tested first, so it covers the items too.
  if (y == menu_strip_height - 1) return menu_strip_foot_line;
  const int32_t item = menu_strip_item_at(tool_items, x, y);
  const bool lit = item >= 0 && item == highlighted;
  uint32_t colour = lit ? menu_strip_highlight : menu_strip_background;
  if (item < 0) return colour;
  const MenuStripSpan span = menu_strip_layout(tool_items)[static_cast<size_t>(item)];
  const int32_t dx = x - span.left - menu_strip_item_padding;
  const int32_t dy = y - menu_strip_text_top;
  const std::string &text = tool_items[static_cast<size_t>(item)];
  if (dx < 0 || dy < 0 || dy >= font_glyph_height || dx >= static_cast<int32_t>(text.size()) * font_glyph_width)
    return colour;
  // The glyph bitmap holds one byte per pixel, with glyphs in character-code order, each
  // font_glyph_height rows of font_glyph_width pixels.
  const auto code = static_cast<size_t>(static_cast<unsigned char>(text[static_cast<size_t>(dx / font_glyph_width)]));
  const size_t ink = (code * font_glyph_height + static_cast<size_t>(dy)) * font_glyph_width +
                     static_cast<size_t>(dx % font_glyph_width);
  if (font_pixels()[ink] != 0) colour = lit ? menu_strip_highlight_text : menu_strip_text;
  return colour;
}

TEST(MenuStrip, DrawsEveryItemsTextInTheFontAndTheHighlightedOneWhiteOnBlue) {
  for (const int32_t highlighted : {-1, 0, 1}) {
    MenuBarView bar;
    bar.attached = true;
    bar.texts = tool_items;
    bar.highlighted = highlighted;
    Frame strip;
    menu_strip_draw(bar, 640, strip);
    ASSERT_EQ(strip.width, 640);
    ASSERT_EQ(strip.height, menu_strip_height);
    int wrong = 0;
    int ink = 0;
    for (int32_t y = 0; y < strip.height; ++y)
      for (int32_t x = 0; x < strip.width; ++x) {
        const uint32_t seen = strip.pixels[static_cast<size_t>(y * strip.width + x)];
        // Drawn pixels carry a set top byte, which expected_colour leaves out.
        const uint32_t expected = 0xFF000000u | expected_colour(x, y, highlighted);
        if ((seen & 0xFFFFFFu) == menu_strip_text || (seen & 0xFFFFFFu) == menu_strip_highlight_text) ++ink;
        // Only the first five mismatches are reported, to keep the output short.
        if (seen != expected && ++wrong <= 5)
          ADD_FAILURE() << "highlighted " << highlighted << ", pixel " << x << "," << y << ": " << std::hex << seen
                        << " instead of " << expected;
      }
    EXPECT_EQ(wrong, 0);
    // Counting the text colours guards against a strip that matches only because no text was
    // drawn.
    EXPECT_GT(ink, 200) << "the texts show";
  }
}

TEST(MenuStrip, TextsPastTheRightEdgeAreCutThere) {
  MenuBarView bar;
  bar.attached = true;
  // A second text of 1 << 20 characters lies far past the edge and must not grow the frame.
  bar.texts = {std::string(100, 'W'), std::string(1 << 20, 'W')};
  bar.highlighted = 1;
  Frame strip;
  menu_strip_draw(bar, 320, strip);
  EXPECT_EQ(strip.pixels.size(), 320u * menu_strip_height);
  // The first item alone fills the strip out to pixel 319.
  EXPECT_EQ(menu_strip_item_at(bar.texts, 319, 5), 0);
  // The layout itself is not cut: (100 + 2) × 8 puts the second item at 816.
  EXPECT_EQ(menu_strip_layout(bar.texts)[1].left, 816);
}

} // namespace
