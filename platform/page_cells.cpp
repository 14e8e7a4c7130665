// The page's text cells: printing notes a glyph in its cell, and the glyph
// is painted into the pixels once something needs them.

#include "platform/font.h"
#include "platform/page.h"

#include <cstring>

namespace {

uint64_t spread(uint8_t attribute) { return 0x0101010101010101u * attribute; }

} // namespace

void Page::print_cells(int32_t row, int32_t column, std::string_view codes, uint8_t ink, uint8_t paper) {
  const uint32_t colours = uint32_t{ink} << 8 | uint32_t{paper} << 16 | cell_marked;
  uint32_t *out = cells_.data() + cell(row - 1, column - 1);
  for (size_t i = 0; i < codes.size(); ++i) out[i] = static_cast<uint8_t>(codes[i]) | colours;
  marked_rows_ |= 1u << (row - 1);
}

void Page::paint(size_t at) const {
  const uint32_t value = cells_[at];
  cells_[at] = value & ~cell_marked;
  const FontPixels &font = font_pixels();
  const auto code = static_cast<uint8_t>(value);
  const uint64_t ink = spread(static_cast<uint8_t>(value >> 8));
  const uint64_t paper = spread(static_cast<uint8_t>(value >> 16));
  const auto columns = static_cast<size_t>(text_columns);
  uint8_t *line = pixels_.data() + index(static_cast<int32_t>(at % columns) * cell_width,
                                         static_cast<int32_t>(at / columns) * cell_height);
  for (int32_t y = 0; y < cell_height; ++y, line += width) {
    const uint64_t mask = font_row_mask(font, code, y);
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
      if ((cells_[at] & cell_marked) != 0) paint(at);
    }
    if (whole_rows) marked_rows_ &= ~(1u << r);
  }
}
