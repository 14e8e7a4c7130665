#include "platform/glyph_runs.h"

#include "platform/font.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A run of glyphs drawn once, its pixel rows one after another.
struct RenderedRun {
  uint8_t foreground = 0;
  uint8_t background = 0;
  std::string codes;
  std::vector<uint8_t> pixels;
};

// Labels, blank fields and a list that rarely changes are printed again and
// again at every record of a reload; a long run that was drawn lately is
// copied row by row instead of being drawn glyph by glyph.
constexpr size_t shortest_kept = 6;
constexpr size_t kept_runs = 64;

uint64_t spread(uint8_t attribute) { return 0x0101010101010101u * attribute; }

// Draws the glyphs' pixel row `row` into `out`, 8 bytes per glyph.
void draw_row(const FontPixels &font, std::string_view codes, int32_t row, uint64_t foreground, uint64_t background,
              uint8_t *out) {
  for (const char code : codes) {
    const uint64_t ink = font_row_mask(font, static_cast<uint8_t>(code), row);
    const uint64_t painted = (foreground & ink) | (background & ~ink);
    std::memcpy(out, &painted, sizeof painted);
    out += font_glyph_width;
  }
}

bool all_blank(std::string_view codes) {
  const std::array<bool, font_glyph_count> &blank = font_blank_glyphs();
  for (const char code : codes)
    if (!blank[static_cast<uint8_t>(code)]) return false;
  return true;
}

// The kept run for these glyphs and colours, drawn now when it is not kept.
// Only the program thread prints; the runs are kept per thread all the same.
const RenderedRun &rendered(std::string_view codes, uint8_t foreground, uint8_t background) {
  thread_local std::array<RenderedRun, kept_runs> runs;
  const size_t slot = (std::hash<std::string_view>{}(codes) ^ (size_t{foreground} << 8 | background)) % kept_runs;
  RenderedRun &run = runs[slot];
  if (run.foreground == foreground && run.background == background && run.codes == codes) return run;
  run.foreground = foreground;
  run.background = background;
  run.codes.assign(codes);
  const size_t row_bytes = codes.size() * font_glyph_width;
  run.pixels.resize(row_bytes * font_glyph_height);
  const FontPixels &font = font_pixels();
  for (int32_t row = 0; row < font_glyph_height; ++row)
    draw_row(font, codes, row, spread(foreground), spread(background), run.pixels.data() + row * row_bytes);
  return run;
}

} // namespace

void glyph_run_paint(Page &page, int32_t row, int32_t column, std::string_view codes, uint8_t foreground,
                     uint8_t background) {
  const auto width = static_cast<size_t>(page.width);
  uint8_t *line = page.pixels.data() + static_cast<size_t>(row - 1) * page_cell_height * width +
                  static_cast<size_t>(column - 1) * page_cell_width;
  const size_t row_bytes = codes.size() * page_cell_width;
  if (all_blank(codes)) {
    for (int32_t y = 0; y < page_cell_height; ++y, line += width) std::memset(line, background, row_bytes);
  } else if (codes.size() >= shortest_kept) {
    const uint8_t *from = rendered(codes, foreground, background).pixels.data();
    for (int32_t y = 0; y < page_cell_height; ++y, line += width, from += row_bytes) std::memcpy(line, from, row_bytes);
  } else {
    const FontPixels &font = font_pixels();
    for (int32_t y = 0; y < page_cell_height; ++y, line += width)
      draw_row(font, codes, y, spread(foreground), spread(background), line);
  }
}
