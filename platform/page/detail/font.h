#pragma once

#include <array>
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

// The ink mask of one glyph row, its 8 bytes in pixel order in memory.
inline uint64_t font_row_mask(const FontPixels &font, uint8_t code, int32_t row) {
  uint64_t mask;
  std::memcpy(&mask,
              &font[(static_cast<size_t>(code) * font_glyph_height + static_cast<size_t>(row)) * font_glyph_width],
              sizeof mask);
  return mask;
}
