/*
 * Expands each glyph row's '#' characters into 0xFF bytes and all others into 0, at compile time,
 * and hands out that one table.
 */
#include "platform/page/detail/font.h"

#include "platform/page/detail/font_glyphs.h"

namespace {

constexpr FontPixels build_font_pixels() {
  FontPixels pixels{};
  size_t i = 0;
  for (const auto &glyph : font_glyph_rows)
    for (const auto &row : glyph)
      for (int32_t x = 0; x < font_glyph_width; ++x) pixels[i++] = row[x] == '#' ? 0xFF : 0x00;
  return pixels;
}

constexpr FontPixels font = build_font_pixels();

} // namespace

const FontPixels &font_pixels() { return font; }
