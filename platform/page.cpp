/*
 * Resets a page to a fresh text or graphics state, fills whole pixel rows, and narrows the text
 * window of the current layer's page.
 */
#include "platform/page.h"

#include "platform/errors.h"
#include "platform/layer.h"

#include <algorithm>
#include <cstring>

Page::Page() { page_reset(*this, page_text_mode); }

void page_reset(Page &page, int32_t mode) {
  const bool graphics = mode == page_graphics_mode;
  // Any mode other than graphics is treated as text: 640 by 400 pixels gives 80 by 25 cells, while
  // graphics gives 640 by 480, which is 30 rows.
  const int32_t height = graphics ? 480 : 400;
  std::vector<uint8_t> pixels(static_cast<size_t>(640) * static_cast<size_t>(height), 0);

  page.mode = graphics ? page_graphics_mode : page_text_mode;
  page.width = 640;
  page.height = height;
  page.text_columns = page.width / page_cell_width;
  page.text_rows = page.height / page_cell_height;
  // The last row stays out of the text window, so scrolling never moves it.
  page.window_top = 1;
  page.window_bottom = page.text_rows - 1;
  page.colour_mask = 15;
  page.pixels = std::move(pixels);
  page.palette = page_standard_palette;
  page.cursor_row = 1;
  page.cursor_column = 1;
  page.cursor_held = false;
  page.foreground = graphics ? 15 : 7;
  page.background = 0;
  // The last point starts at the page centre, for example 320 by 200 in text mode.
  page.last_x = static_cast<float>(page.width / 2);
  page.last_y = static_cast<float>(page.height / 2);
  page.draw_colour = page.foreground;
}

void page_fill_rows(Page &page, int32_t first, int32_t count, uint8_t attribute) {
  const size_t width = static_cast<size_t>(page.width);
  // `first` and `count` must lie within the page's height, since the fill spans count times width
  // bytes from row first.
  std::memset(page.pixels.data() + static_cast<size_t>(first) * width, attribute, static_cast<size_t>(count) * width);
}

void page_text_window_set(int32_t top, int32_t bottom) {
  Page &page = layer().page;
  if (top < 1 || bottom > page.text_rows || top > bottom) {
    runtime_error_raise(5);
    return;
  }
  page.window_top = top;
  page.window_bottom = bottom;
  // The cursor moves to the window's top left, and a held cursor is released.
  page.cursor_row = top;
  page.cursor_column = 1;
  page.cursor_held = false;
}
