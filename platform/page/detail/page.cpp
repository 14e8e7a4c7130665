/*
 * Carries out the page's reset, its deferred-pixel reads and writes, stamping, the lock hand-over
 * and the text window setter. Reading one row or all pixels first settles the waiting glyphs and
 * owed scrolls of the text rows involved. Fills and stamps settle only the text rows they touch,
 * while a fill of the whole page is recorded as owed instead of written.
 */
#include "platform/page/detail/page.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

#include <algorithm>
#include <cstring>
#include <thread>

Page::Page() { page_reset(*this, page_text_mode); }

void page_reset(Page &page, int32_t mode) {
  const bool graphics = mode == page_graphics_mode;
  // Height 480 gives 30 text rows of 16 pixels and 400 gives 25; width 640 gives 80 columns.
  const int32_t height = graphics ? 480 : 400;
  const int32_t text_rows = height / page_cell_height;
  const int32_t text_columns = 640 / page_cell_width;
  const size_t cells = static_cast<size_t>(text_rows) * static_cast<size_t>(text_columns);
  // All three vectors are built before any member changes, so a std::bad_alloc thrown here leaves
  // the page as it was.
  std::vector<uint8_t> pixels(static_cast<size_t>(640) * static_cast<size_t>(height), 0);
  std::vector<uint8_t> codes(cells, 0);
  std::vector<uint8_t> colours(cells, 0);

  page.mode = graphics ? page_graphics_mode : page_text_mode;
  page.width = 640;
  page.height = height;
  page.text_columns = text_columns;
  page.text_rows = text_rows;
  // The last row stays out of the text window, so scrolling never moves it.
  page.window_top = 1;
  page.window_bottom = page.text_rows - 1;
  page.colour_mask = 15;
  page.pixels_ = std::move(pixels);
  page.codes_ = std::move(codes);
  page.colours_ = std::move(colours);
  page.marks_ = {};
  page.owed_ = {};
  // Each text row starts out stored in its own row of codes_ and colours_; scrolls later permute
  // these entries instead of the cells.
  for (size_t r = 0; r < page.cell_rows_.size(); ++r) page.cell_rows_[r] = static_cast<uint8_t>(r);
  page.palette = page_standard_palette;
  page.cursor_row = 1;
  page.cursor_column = 1;
  page.cursor_held = false;
  page.foreground = graphics ? 15 : 7;
  page.background = 0;
  // The last drawn point starts at the page centre: (320, 200) in text mode, (320, 240) in
  // graphics.
  page.last_x = static_cast<float>(page.width / 2);
  page.last_y = static_cast<float>(page.height / 2);
  page.draw_colour = page.foreground;
}

const uint8_t *Page::row(int32_t y) const {
  // Only the text row holding pixel row y is settled: y = 35 settles text row 2.
  const int32_t text_row = y / cell_height;
  settle(text_row, text_row);
  return pixels_.data() + index(0, y);
}

const std::vector<uint8_t> &Page::pixels() const {
  settle(0, text_rows - 1);
  return pixels_;
}

void Page::fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t attribute) {
  // The whole page filled (a form feed, a clear) waits as a scroll does.
  if (left == 0 && top == 0 && right == width - 1 && bottom == height - 1) {
    owe_page_fill(attribute);
    return;
  }
  // A cell that the fill covers whole loses its glyph; one it covers in part
  // is painted first, for the part that stays.
  const int32_t first_whole = (left + cell_width - 1) / cell_width;
  const int32_t last_whole = (right + 1) / cell_width - 1;
  for (int32_t r = top / cell_height; r <= bottom / cell_height; ++r) {
    if (marks_[static_cast<size_t>(r)] == 0) continue;
    if (r * cell_height >= top && (r + 1) * cell_height - 1 <= bottom)
      marks_[static_cast<size_t>(r)] &= ~text_columns_mask(first_whole, last_whole);
    // Settling after the marks are cleared paints only the glyphs that survive, before the memset
    // writes over the rest.
    settle(r, r);
  }
  const auto count = static_cast<size_t>(right - left + 1);
  for (int32_t y = top; y <= bottom; ++y) std::memset(pixels_.data() + index(left, y), attribute, count);
}

void Page::stamp(int32_t x, int32_t y, std::span<const PixelOffset> offsets, const StampRows *rows, int32_t reach_x,
                 int32_t reach_y, uint8_t attribute) {
  // The row masks are tried first; when they do not lie on the page, or their text rows hold
  // waiting glyphs, the offsets are used instead.
  if (rows != nullptr && stamp_rows(x - reach_x, y - reach_y, *rows, attribute)) return;
  const bool on_page = x - reach_x >= 0 && x + reach_x < width && y - reach_y >= 0 && y + reach_y < height;
  if (!on_page) {
    // Partly off the page: each offset is clipped on its own, and set settles its own cell.
    for (const PixelOffset o : offsets)
      if (x + o.x >= 0 && x + o.x < width && y + o.y >= 0 && y + o.y < height) set(x + o.x, y + o.y, attribute);
    return;
  }
  // Wholly on the page: each text row the stamp spans is settled once, then pixels are written
  // through a pointer at the centre with no further checks.
  for (int32_t r = (y - reach_y) / cell_height; r <= (y + reach_y) / cell_height; ++r)
    if (marks_[static_cast<size_t>(r)] != 0) settle(r, r);
  uint8_t *centre = pixels_.data() + index(x, y);
  for (const PixelOffset o : offsets) centre[static_cast<std::ptrdiff_t>(o.y) * width + o.x] = attribute;
}

void PageVersion::tell_watcher() {
  // The exchange clears the request, so one change tells the watcher once; another watch() is
  // needed for the next.
  if (watched_.exchange(false)) tell_();
}

void Page::hand_over() {
  // Restarting the run count makes hold_between let go again only after runs_per_let_go more runs.
  runs_held_ = 0;
  // Read before letting go: when no thread was waiting, the loop below ends at once.
  const bool wanted = lock_wanted_.load();
  program_let_go();
  // The lock is free until the waiting thread has it, so that the program
  // thread cannot take it back first.
  while (wanted && lock_wanted_.load()) std::this_thread::yield();
}

void page_text_window_set(int32_t top, int32_t bottom) {
  Page &page = layer().page;
  // Rows are counted from 1 and must lie on the page with top not below bottom.
  if (top < 1 || bottom > page.text_rows || top > bottom) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  page.window_top = top;
  page.window_bottom = bottom;
  // The cursor moves to the window's first row and column, no longer held at a line end.
  page.cursor_row = top;
  page.cursor_column = 1;
  page.cursor_held = false;
}
