// The page's text cells: printing notes a glyph in its cell, and the glyph
// is painted into the pixels once something needs them.

#include "platform/font.h"
#include "platform/page.h"

#include <cstring>

namespace {

uint64_t spread(uint8_t attribute) { return 0x0101010101010101u * attribute; }

} // namespace

void Page::print_cells(int32_t row, int32_t column, std::string_view codes, uint8_t ink, uint8_t paper) {
  const size_t first = cell(row - 1, column - 1);
  const size_t count = codes.size();
  std::memcpy(codes_.data() + first, codes.data(), count);
  std::memset(inks_.data() + first, ink, count);
  std::memset(papers_.data() + first, paper, count);
  std::memset(marked_.data() + first, 1, count);
  marked_rows_ |= 1u << (row - 1);
}

void Page::paint(size_t at) const {
  marked_[at] = 0;
  const FontPixels &font = font_pixels();
  const uint64_t ink = spread(inks_[at]);
  const uint64_t paper = spread(papers_[at]);
  const auto columns = static_cast<size_t>(text_columns);
  uint8_t *line = pixels_.data() + index(static_cast<int32_t>(at % columns) * cell_width,
                                         static_cast<int32_t>(at / columns) * cell_height);
  for (int32_t y = 0; y < cell_height; ++y, line += width) {
    const uint64_t mask = font_row_mask(font, codes_[at], y);
    const uint64_t painted = (ink & mask) | (paper & ~mask);
    std::memcpy(line, &painted, sizeof painted);
  }
}

void Page::settle(int32_t first, int32_t last, int32_t left, int32_t right) const {
  const bool whole_rows = left == 0 && right == text_columns - 1;
  for (int32_t r = first; r <= last; ++r) {
    if ((marked_rows_ >> r & 1u) == 0) continue;
    for (int32_t c = left; c <= right; ++c) {
      const size_t at = cell(r, c);
      if (marked_[at] != 0) paint(at);
    }
    if (whole_rows) marked_rows_ &= ~(1u << r);
  }
}
