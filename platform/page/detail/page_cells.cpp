// The page's text cells: the glyphs that printing noted in them are painted
// into the pixels once something needs them.

#include "platform/page/detail/font.h"
#include "platform/page/detail/page.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

uint64_t spread(uint8_t attribute) { return 0x0101010101010101u * attribute; }

} // namespace

void Page::paint(int32_t row, int32_t column) const {
  const size_t at = cell(row, column);
  const FontPixels &font = font_pixels();
  const uint8_t code = codes_[at];
  const uint64_t ink = spread(colours_[at] & 15u);
  const uint64_t paper = spread(static_cast<uint8_t>(colours_[at] >> 4));
  uint8_t *line = pixels_.data() + index(column * cell_width, row * cell_height);
  for (int32_t y = 0; y < cell_height; ++y, line += width) {
    const uint64_t mask = font_row_mask(font, code, y);
    const uint64_t painted = (ink & mask) | (paper & ~mask);
    std::memcpy(line, &painted, sizeof painted);
  }
}

void Page::settle(int32_t first, int32_t last) const {
  for (int32_t r = first; r <= last; ++r) {
    RowMarks &marks = marks_[static_cast<size_t>(r)];
    // The owed work first: the glyphs go on top. Only the columns' bits name cells.
    if ((marks & owed_mark) != 0) pay_owed();
    const RowMarks columns = marks & marks_before.back();
    for (int32_t low : {0, 64}) {
      for (auto waiting = static_cast<uint64_t>(columns >> low); waiting != 0; waiting &= waiting - 1)
        paint(r, low + std::countr_zero(waiting));
    }
    marks = 0;
  }
}
