/*
 * Builds at compile time one byte per pixel for every glyph, 0xFF where its row string shows '#'
 * and 0x00 elsewhere, and a table that flags the glyphs with no ink. Both are handed out by
 * reference.
 */
#include "platform/font.h"

#include "platform/font_glyphs.h"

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

constexpr std::array<bool, font_glyph_count> build_blanks() {
  std::array<bool, font_glyph_count> blanks{};
  for (size_t code = 0; code < blanks.size(); ++code) {
    bool blank = true;
    for (size_t i = 0; i < font_glyph_height * font_glyph_width; ++i)
      blank = blank && font[code * font_glyph_height * font_glyph_width + i] == 0;
    blanks[code] = blank;
  }
  return blanks;
}

constexpr std::array<bool, font_glyph_count> blanks = build_blanks();

} // namespace

const FontPixels &font_pixels() { return font; }

const std::array<bool, font_glyph_count> &font_blank_glyphs() { return blanks; }
