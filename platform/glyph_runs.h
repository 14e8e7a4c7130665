#pragma once

#include "platform/page.h"

#include <cstdint>
#include <string_view>

// Paints a run of glyphs, whole 8x16 cells side by side on one text row,
// pixel row by pixel row so that each row of the run is one stretch of
// memory. `codes` must fit between `column` and the row's end; the caller
// holds the page's lock. Every pixel of the run's cells becomes the
// foreground attribute where the glyph has ink and the background elsewhere.
void glyph_run_paint(Page &page, int32_t row, int32_t column, std::string_view codes, uint8_t foreground,
                     uint8_t background);
