#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The layer's 8x16 font: 256 glyphs in code-page-437 order, 16 rows of 8
// pixels each, one byte per pixel: 0xFF where the glyph has ink, 0 elsewhere.
// The 8 bytes of a glyph row are thus the mask that paints that row in one go.
inline constexpr int32_t font_glyph_width = 8;
inline constexpr int32_t font_glyph_height = 16;
inline constexpr int32_t font_glyph_count = 256;

using FontPixels = std::array<uint8_t, font_glyph_count * font_glyph_height * font_glyph_width>;

const FontPixels &font_pixels();

// Where pixel `column` of glyph row `row` of `code` lies in the font.
inline size_t font_offset(uint8_t code, int32_t row, int32_t column) {
  return (static_cast<size_t>(code) * font_glyph_height + static_cast<size_t>(row)) * font_glyph_width +
         static_cast<size_t>(column);
}

// Whether that pixel has ink.
inline bool font_ink(uint8_t code, int32_t row, int32_t column) {
  return font_pixels()[font_offset(code, row, column)] != 0;
}

// The ink mask of one glyph row, its 8 bytes in pixel order in memory.
inline uint64_t font_row_mask(const FontPixels &font, uint8_t code, int32_t row) {
  uint64_t mask;
  std::memcpy(&mask, &font[font_offset(code, row, 0)], sizeof mask);
  return mask;
}
