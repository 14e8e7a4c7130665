#pragma once

#include "platform/page/detail/font.h"
#include "platform/page/detail/page.h"

#include <cstdint>
#include <string>

// The characters printed in `count` cells of `page` from row, column: the
// printable character whose glyph each cell shows in ink on the page's
// background; a cell that shows none reads as '?'.
inline std::string page_text_at(const Page &page, int32_t row, int32_t column, int32_t count) {
  const FontPixels &font = font_pixels();
  std::string text;
  for (int32_t c = column; c < column + count; ++c) {
    const int32_t x0 = 8 * (c - 1);
    const int32_t y0 = 16 * (row - 1);
    char found = '?';
    for (int code = 32; code < 127 && found == '?'; ++code) {
      bool same = true;
      for (int32_t y = 0; y < 16 && same; ++y)
        for (int32_t x = 0; x < 8 && same; ++x) {
          const bool ink =
              font[(static_cast<size_t>(code) * 16 + static_cast<size_t>(y)) * 8 + static_cast<size_t>(x)] != 0;
          same = ink == (page.at(x0 + x, y0 + y) != page.background);
        }
      if (same) found = static_cast<char>(code);
    }
    text.push_back(found);
  }
  return text;
}
