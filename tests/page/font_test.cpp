/*
 * Checks the built-in font of 16-row, 8-column cells through the raw font_pixels table and
 * font_row_mask. Every byte must be 0x00 or 0xFF. Digits, capitals and lower case must start and
 * end their ink on fixed rows. A few graphic glyphs must have their expected shapes, and every
 * glyph but the blanks must have ink and a shape of its own. ink_rows gives the first and last
 * inked rows of a glyph, or nothing when it has none.
 */
#include "platform/page/detail/font.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

namespace {

bool row_has_ink(uint8_t code, int32_t row) { return font_row_mask(font_pixels(), code, row) != 0; }

struct InkRows {
  int32_t first;
  int32_t last;
};

// Scans rows top to bottom: the first inked row sets both ends, and each later inked row moves
// last down, so ink on rows 2 and 11 only gives {2, 11}; an empty optional means no row has ink.
std::optional<InkRows> ink_rows(uint8_t code) {
  std::optional<InkRows> rows;
  for (int32_t row = 0; row < font_glyph_height; ++row) {
    if (!row_has_ink(code, row)) continue;
    if (!rows) rows = InkRows{row, row};
    rows->last = row;
  }
  return rows;
}

std::string describe(int32_t code) { return "glyph " + std::to_string(code); }

TEST(Font, EveryPixelIsInkOrNone) {
  for (uint8_t value : font_pixels()) ASSERT_TRUE(value == 0x00 || value == 0xFF);
}

TEST(Font, DigitsAndCapitalsStandOnRows2To11WithTheTailOfQTo13) {
  for (int32_t code = 0; code < 256; ++code) {
    const bool digit = code >= '0' && code <= '9';
    const bool capital = code >= 'A' && code <= 'Z';
    if (!digit && !capital) continue;
    const auto rows = ink_rows(static_cast<uint8_t>(code));
    ASSERT_TRUE(rows) << describe(code);
    EXPECT_EQ(rows->first, 2) << describe(code);
    EXPECT_EQ(rows->last, code == 'Q' ? 13 : 11) << describe(code);
  }
}

TEST(Font, LowerCaseStartsOnRow2Or5AndEndsOn11OrWithADescenderOn14) {
  const std::string descenders = "gjpqy";
  for (int32_t code = 'a'; code <= 'z'; ++code) {
    const auto rows = ink_rows(static_cast<uint8_t>(code));
    ASSERT_TRUE(rows) << describe(code);
    EXPECT_TRUE(rows->first == 2 || rows->first == 5) << describe(code);
    EXPECT_EQ(rows->last, descenders.find(static_cast<char>(code)) != std::string::npos ? 14 : 11) << describe(code);
  }
}

TEST(Font, TheLineTheBlockAndTheFace) {
  for (int32_t row = 0; row < font_glyph_height; ++row) {
    EXPECT_EQ(font_row_mask(font_pixels(), 196, row), row == 7 ? ~uint64_t{0} : 0) << row;
    EXPECT_EQ(font_row_mask(font_pixels(), 219, row), ~uint64_t{0}) << row;
  }
  // The smiling face: an outline, symmetric about its middle.
  ASSERT_TRUE(ink_rows(1));
  // Bytes sit at (code * 16 + row) * 8 + x, so glyph 1 begins at row 16 of the table; columns x
  // and 7 - x of each row must match.
  const FontPixels &font = font_pixels();
  for (int32_t row = 0; row < font_glyph_height; ++row)
    for (int32_t x = 0; x < font_glyph_width; ++x)
      EXPECT_EQ(font[(16u + static_cast<size_t>(row)) * 8 + static_cast<size_t>(x)],
                font[(16u + static_cast<size_t>(row)) * 8 + static_cast<size_t>(7 - x)])
          << row << "," << x;
}

TEST(Font, OnlyTheBlanksLackInkAndNoTwoGlyphsAreAlike) {
  std::set<std::array<uint64_t, 16>> shapes;
  for (int32_t code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    // Codes 0, space and 255 must have no ink, and every other code must have some.
    const bool blank = code == 0 || code == ' ' || code == 255;
    EXPECT_EQ(!ink_rows(c), blank) << describe(code);
    if (blank) continue;
    // A glyph's shape is its 16 row masks; a failed insert means an earlier code has the same
    // shape.
    std::array<uint64_t, 16> shape{};
    for (int32_t row = 0; row < font_glyph_height; ++row)
      shape[static_cast<size_t>(row)] = font_row_mask(font_pixels(), c, row);
    EXPECT_TRUE(shapes.insert(shape).second) << describe(code);
  }
}

} // namespace
