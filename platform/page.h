#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// The page's generation: it grows with every change, made under the page's
// lock, so that a reader tells an unchanged page without looking at its
// pixels. A thread that sleeps until the page changes asks to be told
// (watch), and the next change tells it, on the changing thread.
class PageVersion {
public:
  // Set once, before any change is watched for.
  void on_watched_change(std::function<void()> tell) { tell_ = std::move(tell); }
  void watch() { watched_.store(true); }

  PageVersion &operator++() {
    ++value_;
    if (watched_.load(std::memory_order_relaxed) && watched_.exchange(false)) tell_();
    return *this;
  }
  operator uint64_t() const { return value_; }

private:
  uint64_t value_ = 0;
  std::atomic<bool> watched_{false};
  std::function<void()> tell_;
};

// The screen page: one colour attribute per pixel, a palette, the text cursor
// and the drawing state. Before the program selects its mode this is the
// initial text screen of 80 by 25 cells (640 by 400 pixels, all attribute 0).
//
// The program thread changes the page under `lock`; the pacing thread reads
// it under the same lock. `version` grows with every change.
struct Page {
  Page();

  int32_t mode = 0;
  int32_t width = 640;
  int32_t height = 400;
  int32_t text_rows = 25;
  int32_t text_columns = 80;
  int32_t window_top = 1; // text window, rows counted from 1
  int32_t window_bottom = 24;
  uint8_t colour_mask = 15;
  std::vector<uint8_t> pixels; // width * height attributes, row by row

  // 8-bit red, green and blue as 0x00RRGGBB.
  std::array<uint32_t, 16> palette{};

  // The cursor is held at the last column after an item ended there; the
  // next item that prints anything starts a new line first.
  int32_t cursor_row = 1;
  int32_t cursor_column = 1;
  bool cursor_held = false;
  uint32_t foreground = 7;
  uint32_t background = 0;
  float last_x = 0;
  float last_y = 0;
  uint32_t draw_colour = 0;

  mutable std::mutex lock;
  PageVersion version;
};

inline constexpr int32_t page_text_mode = 0;      // the initial text screen
inline constexpr int32_t page_graphics_mode = 12; // 640 by 480, 16 colour attributes
inline constexpr int32_t page_cell_width = 8;
inline constexpr int32_t page_cell_height = 16;

// The sixteen standard colours, 0x00RRGGBB.
inline constexpr std::array<uint32_t, 16> page_standard_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Makes `page` a fresh page of `mode` (page_text_mode or page_graphics_mode):
// every pixel 0, the standard palette, the cursor home, the default colours.
// The caller holds the lock. Throws std::bad_alloc, leaving the page as it
// was, when the pixels cannot be had.
void page_reset(Page &page, int32_t mode);

inline bool page_is_text_screen(const Page &page) { return page.mode == page_text_mode; }

// A colour as the page stores it.
inline uint8_t page_attribute(const Page &page, uint32_t colour) {
  return static_cast<uint8_t>(colour & page.colour_mask);
}

// Fills `count` whole pixel rows from `first` with `attribute`; the caller holds the lock.
void page_fill_rows(Page &page, int32_t first, int32_t count, uint8_t attribute);

// Limits the text window of the current layer's page to rows `top` to
// `bottom` and puts the cursor on column 1 of `top`. Rows outside the page,
// or a `top` below `bottom` on the screen, raise error 5 and change nothing.
void page_text_window_set(int32_t top, int32_t bottom);
