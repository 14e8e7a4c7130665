/*
 * Checks that printed text paints each cell with its font glyph: ink pixels in the foreground, the
 * rest in the background. This holds for every code alone and in a long run. It also holds for
 * random items, which must leave every pixel outside their own cells unchanged. cell_shows
 * compares one cell, given by 1-based row and column, with the font table.
 */
#include "platform/page/detail/font.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"

#include "graphics_page.h"

#include <random>
#include <string>
#include <vector>

namespace {

using GlyphRuns = GraphicsPage;

// Whether the cell at row, column shows `code` in `ink` on `paper`.
bool cell_shows(const Page &page, int32_t row, int32_t column, uint8_t code, uint8_t ink, uint8_t paper) {
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      const bool has_ink =
          font_pixels()[(static_cast<size_t>(code) * 16 + static_cast<size_t>(y)) * 8 + static_cast<size_t>(x)] != 0;
      // Row r, column c has its top-left pixel at (8 * (c - 1), 16 * (r - 1)): row 5, column 1
      // starts at (0, 64).
      if (page.at(8 * (column - 1) + x, 16 * (row - 1) + y) != (has_ink ? ink : paper)) return false;
    }
  return true;
}

TEST_F(GlyphRuns, EveryGlyphAloneAndInALongRunShowsItsFontCell) {
  colour_set(12, 3, 0, colour_foreground_given | colour_background_given);
  // Codes in this string are not checked.
  const std::string controls = "\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f";
  for (int32_t code = 0; code < 256; ++code) {
    const auto c = static_cast<char>(code);
    if (controls.find(c) != std::string::npos) continue;
    cursor_locate(5, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
    print_text(std::string(1, c), 0);
    EXPECT_TRUE(cell_shows(page(), 5, 1, static_cast<uint8_t>(code), 12, 3)) << code;
    cursor_locate(6, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
    print_text(std::string(20, c), 0);
    // The run fills columns 1 to 20, and checking its last cell covers glyphs drawn far into a
    // run.
    EXPECT_TRUE(cell_shows(page(), 6, 20, static_cast<uint8_t>(code), 12, 3)) << code;
  }
}

// Items printed again and again in changing colours, as a reload prints its
// labels and fields: each leaves exactly its cells painted with its glyphs
// and every other pixel as it was.
TEST_F(GlyphRuns, RepeatedItemsInChangingColoursPaintExactlyTheirCells) {
  // A fixed seed gives the same 400 items every time.
  std::mt19937 random(11);
  const std::vector<std::string> items = {"Latest spot:",
                                          std::string(56, ' '),
                                          "QX1AB QX2CD QX3EF QX4GH QX5IJ QX6KL QX7MN QX8OP QX9QR QA1",
                                          "dB    ",
                                          "Other:",
                                          std::string(22, ' '),
                                          "\x01\xdb\xfe\x7f ABC",
                                          "x"};
  for (int i = 0; i < 400; ++i) {
    const std::string &item = items[random() % items.size()];
    const auto foreground = static_cast<uint8_t>(random() % 16);
    const auto background = static_cast<uint8_t>(random() % 16);
    const auto row = static_cast<int32_t>(1 + random() % 29);
    // Columns run from 1 to 81 - length, so an item ends by column 80: the 56-space item starts at
    // 1 to 25, and from 25 its last cell is 80.
    const auto column = static_cast<int32_t>(1 + random() % (80 - item.size() + 1));
    colour_set(foreground, background, 0, colour_foreground_given | colour_background_given);
    cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
    // Kept so that every pixel outside the run can be checked against its old value.
    const std::vector<uint8_t> before = page().pixels();
    print_text(item, 0);
    const int32_t left = 8 * (column - 1);
    const int32_t right = left + 8 * static_cast<int32_t>(item.size());
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        const bool in_run = y >= 16 * (row - 1) && y < 16 * row && x >= left && x < right;
        uint8_t expected = before[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)];
        if (in_run) {
          // Cells start at multiples of 8 and 16, so (x - left) / 8 picks the item's character,
          // and x % 8 and y % 16 pick the pixel in its glyph.
          const auto code = static_cast<uint8_t>(item[static_cast<size_t>((x - left) / 8)]);
          const bool ink = font_pixels()[(static_cast<size_t>(code) * 16 + static_cast<size_t>(y % 16)) * 8 +
                                         static_cast<size_t>(x % 8)] != 0;
          expected = ink ? foreground : background;
        }
        ASSERT_EQ(at(x, y), expected) << "item " << i << " at " << x << "," << y;
      }
  }
}

} // namespace
