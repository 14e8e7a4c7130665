// The page's text cells: printing notes a glyph in its cell, and the glyph
// is painted into the pixels once something needs them.

#include "platform/font.h"
#include "platform/page.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The attribute in each of eight bytes, so one 64-bit store paints eight pixels of one byte each.
uint64_t spread(uint8_t attribute) { return 0x0101010101010101u * attribute; }

// Of the word of row marks for columns `low` to `low` + 63, the bits of
// columns `left` to `right`.
uint64_t columns_mask(int32_t left, int32_t right, int32_t low) {
  const int32_t from = std::max(left, low);
  const int32_t to = std::min(right, low + 63);
  if (from > to) return 0;
  const int32_t count = to - from + 1;
  // Columns 60 to 70 give 0xF << 60 for low 0 and 0x7F for low 64; a count of 64 is built apart,
  // since a shift by 64 is undefined.
  return (count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << (from - low);
}

} // namespace

void Page::print_cells(int32_t row, int32_t column, std::string_view codes, uint8_t ink, uint8_t paper) {
  // Row and column come in 1-based; cells, marks, paint and settle use 0-based indices.
  const size_t first = cell(row - 1, column - 1);
  std::memcpy(codes_.data() + first, codes.data(), codes.size());
  // Ink is the low nibble of the colour byte and paper the high one, as paint reads them back.
  std::memset(colours_.data() + first, ink | paper << 4, codes.size());
  const auto last = static_cast<int32_t>(column - 1 + static_cast<int32_t>(codes.size()) - 1);
  RowMarks &marks = marks_[static_cast<size_t>(row - 1)];
  // A marked cell holds a glyph not yet painted into the pixels; the two words cover columns 0 to
  // 127.
  marks[0] |= columns_mask(column - 1, last, 0);
  marks[1] |= columns_mask(column - 1, last, 64);
}

void Page::unmark(int32_t row, int32_t left, int32_t right) const {
  RowMarks &marks = marks_[static_cast<size_t>(row)];
  marks[0] &= ~columns_mask(left, right, 0);
  marks[1] &= ~columns_mask(left, right, 64);
}

void Page::paint(int32_t row, int32_t column) const {
  unmark(row, column, column);
  const size_t at = cell(row, column);
  const FontPixels &font = font_pixels();
  const uint8_t code = codes_[at];
  const uint64_t ink = spread(colours_[at] & 15u);
  const uint64_t paper = spread(static_cast<uint8_t>(colours_[at] >> 4));
  uint8_t *line = pixels_.data() + index(column * cell_width, row * cell_height);
  for (int32_t y = 0; y < cell_height; ++y, line += width) {
    // Set mask bits take the ink byte and clear bits the paper byte, for each of the cell's pixel
    // rows.
    const uint64_t mask = font_row_mask(font, code, y);
    const uint64_t painted = (ink & mask) | (paper & ~mask);
    std::memcpy(line, &painted, sizeof painted);
  }
}

void Page::settle(int32_t first, int32_t last, int32_t left, int32_t right) const {
  for (int32_t r = first; r <= last; ++r) {
    const RowMarks &marks = marks_[static_cast<size_t>(r)];
    for (int32_t low : {0, 64}) {
      uint64_t waiting = marks[static_cast<size_t>(low / 64)] & columns_mask(left, right, low);
      // Each turn paints the lowest marked column and clears its bit: waiting 0b1010 with low 64
      // paints columns 65 and 67.
      for (; waiting != 0; waiting &= waiting - 1) paint(r, low + std::countr_zero(waiting));
    }
  }
}
