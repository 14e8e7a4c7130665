#pragma once

#include "platform/text/detail/short_bytes.h"

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

// A pixel's place relative to another.
struct PixelOffset {
  int32_t x;
  int32_t y;
  friend auto operator<=>(const PixelOffset &, const PixelOffset &) = default;
};

// The page's generation: it grows with every change, made under the page's
// lock, so that a reader tells an unchanged page without looking at its
// pixels. A thread that sleeps until the page changes asks to be told
// (watch), and the next change tells it, on the changing thread.
class PageVersion {
public:
  // Set once, before any change is watched for.
  void on_watched_change(std::function<void()> tell) { tell_ = std::move(tell); }
  void watch() { watched_.store(true); }

  [[gnu::always_inline]] PageVersion &operator++() {
    ++value_;
    if (watched_.load(std::memory_order_relaxed)) [[unlikely]]
      tell_watcher();
    return *this;
  }
  operator uint64_t() const { return value_; }

private:
  void tell_watcher();

  uint64_t value_ = 0;
  std::atomic<bool> watched_{false};
  std::function<void()> tell_;
};

// The screen page: one colour attribute per pixel, a palette, the text cursor
// and the drawing state. Before the program selects its mode this is the
// initial text screen of 80 by 25 cells (640 by 400 pixels, all attribute 0).
//
// Printing only notes a character's code and colours in its text cell and
// marks the cell; the glyphs waiting on a text row are painted into the
// pixels when anything reads or draws on that row, or builds a frame (a
// glyph painted sooner than needed changes nothing), so that a reload which
// prints the same fields for every record paints them about once a frame. A
// fill that covers a whole marked cell drops its mark instead. Scrolling the
// text window and filling the whole page wait the same way: the cells and
// their marks move at once, the pixels when a row they change is needed
// (before its glyphs are painted), so that a long item which scrolls the
// window row after row moves its pixels once. Every pixel read and write
// goes through the members below, which keep that promise, so each pixel
// read gives what doing the work at once would have given.
//
// The program thread changes the page under `lock`; the pacing thread reads
// it under the same lock. `version` grows with every change.
class Page {
public:
  Page();

  // For a text row, bit c for each of the 80 columns (counted from 0), and
  // owed_mark.
  __extension__ using RowMarks = unsigned __int128;

  int32_t mode = 0;
  int32_t width = 640;
  int32_t height = 400;
  int32_t text_rows = 25;
  int32_t text_columns = 80;
  int32_t window_top = 1; // text window, rows counted from 1
  int32_t window_bottom = 24;
  uint8_t colour_mask = 15;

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

  // Reads. The pixel at (x, y), which must lie on the page; the pixel row y;
  // every pixel, row by row.
  uint8_t at(int32_t x, int32_t y) const {
    settle_cell(x, y);
    return pixels_[index(x, y)];
  }
  const uint8_t *row(int32_t y) const;
  const std::vector<uint8_t> &pixels() const;

  // Writes, on the page (the caller clips). The rectangle's corners are
  // included.
  void set(int32_t x, int32_t y, uint8_t attribute) {
    settle_cell(x, y);
    pixels_[index(x, y)] = attribute;
  }
  void fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t attribute);
  // Sets the pixels at `offsets` from (x, y), which lie at most `reach_x`
  // and `reach_y` from it, where they fall on the page. `rows`, unless
  // null, holds the same pixels as one mask a pixel row from y - reach_y
  // down, byte i 0xFF when the pixel i to the right of x - reach_x is set;
  // a row's other pixels keep their value.
  using StampRows = std::array<uint64_t, 8>;
  void stamp(int32_t x, int32_t y, std::span<const PixelOffset> offsets, const StampRows *rows, int32_t reach_x,
             int32_t reach_y, uint8_t attribute);
  // The rows of a stamp from pixel (left, top) down, eight pixels of a row
  // at once (those a mask leaves out keep their value), when all `Rows`
  // rows of eight pixels lie on the page in text rows without waiting
  // glyphs; false, with nothing set, otherwise. The stamp's rows past
  // `Rows` must set no pixel.
  template <size_t Rows = 8>
  [[gnu::always_inline]] bool stamp_rows(int32_t left, int32_t top, const StampRows &rows, uint8_t attribute) {
    static_assert(Rows >= 1 && Rows <= std::tuple_size_v<StampRows>);
    constexpr auto last = static_cast<int32_t>(Rows) - 1;
    if (left < 0 || left + 8 > width || top < 0 || top + last >= height) return false;
    if ((marks_[static_cast<uint32_t>(top) / cell_height] | marks_[static_cast<uint32_t>(top + last) / cell_height]) !=
        0)
      return false;
    const uint64_t colour = 0x0101010101010101u * attribute;
    const auto step = static_cast<size_t>(width);
    uint8_t *at = pixels_.data() + index(left, top);
#pragma GCC unroll 8
    for (size_t i = 0; i < Rows; ++i) {
      const auto eight = bytes_load<uint64_t>(at);
      bytes_store(at, (eight & ~rows[i]) | (colour & rows[i]));
      at += step;
    }
    return true;
  }
  // Fills `count` whole pixel rows from `first`.
  void fill_rows(int32_t first, int32_t count, uint8_t attribute) {
    fill(0, first, width - 1, first + count - 1, attribute);
  }

  // Prints `codes` into the cells of text row `row` from `column` on (both
  // counted from 1), each its glyph in `ink` on `paper`; they must fit on
  // the row.
  [[gnu::always_inline]] void print_cells(int32_t row, int32_t column, std::string_view codes, uint8_t ink,
                                          uint8_t paper) {
    const size_t first = cell(row - 1, column - 1);
    short_copy(codes_.data() + first, codes.data(), codes.size());
    short_fill(colours_.data() + first, static_cast<uint8_t>(ink | paper << 4), codes.size());
    marks_[static_cast<size_t>(row - 1)] |=
        text_columns_mask(column - 1, column - 1 + static_cast<int32_t>(codes.size()) - 1);
  }
  // Moves text rows `top` + 1 to `bottom` up by one text row, across the
  // whole width, and fills row `bottom` with `attribute`; the glyphs waiting
  // in their cells go with them.
  void scroll_text_rows(int32_t top, int32_t bottom, uint8_t attribute);

  // The program thread may keep the lock across several operations (a hold);
  // each operation then takes it only when it is not held already. A wait
  // lets it go, so that frames go on being built meanwhile.
  [[gnu::always_inline]] void program_lock() {
    if (program_locked_) return;
    lock.lock();
    program_locked_ = true;
  }
  [[gnu::always_inline]] void program_unlock() {
    if (holds_ == 0) program_let_go();
  }
  [[gnu::always_inline]] void program_let_go() {
    if (!program_locked_) return;
    program_locked_ = false;
    if (changed_) {
      changed_ = false;
      ++version;
    }
    lock.unlock();
  }
  // Notes a change that the program thread made while it holds the lock:
  // the version grows when the lock is let go. Nothing reads the version
  // without the lock, so a run of changes need not count one by one.
  void note_change() { changed_ = true; }
  void hold_begin() { ++holds_; }
  void hold_end() {
    if (--holds_ == 0) program_let_go();
  }
  // Between two whole runs of a hold's operations (two records, say): lets
  // the lock go when another thread waits for it, until that thread has it,
  // and after every few runs in any case (which tells a thread watching the
  // version of the changes), so that frames go on being built and show
  // whole runs.
  void hold_between() {
    if (lock_wanted_.load(std::memory_order_relaxed) || ++runs_held_ >= runs_per_let_go) hand_over();
  }

  // The lock as another thread than the program thread takes it: the program
  // thread, which may keep it across many operations, lets it go at its
  // next chance.
  void lock_elsewhere() const {
    lock_wanted_.store(true);
    lock.lock();
    lock_wanted_.store(false);
  }

private:
  friend void page_reset(Page &page, int32_t mode);

  size_t index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
  size_t cell(int32_t row, int32_t column) const {
    return static_cast<size_t>(cell_rows_[static_cast<size_t>(row)]) * static_cast<size_t>(text_columns) +
           static_cast<size_t>(column);
  }
  // Does the owed pixel work when one of text rows `first` to `last`
  // (counted from 0) waits for it, then paints every waiting glyph of those
  // rows: a glyph painted sooner than needed changes nothing.
  void settle(int32_t first, int32_t last) const;
  void settle_cell(int32_t, int32_t y) const {
    const int32_t row = y / cell_height;
    if (marks_[static_cast<size_t>(row)] != 0) settle(row, row);
  }
  // Paints the glyph of the cell at `row`, `column` (counted from 0).
  void paint(int32_t row, int32_t column) const;
  // Owes the whole page filled with `attribute`, in place of all that was
  // owed and every glyph waiting.
  void owe_page_fill(uint8_t attribute);
  // Does the owed pixel work, and takes owed_mark off the rows it changed.
  void pay_owed() const;
  static constexpr int32_t cell_width = 8;
  static constexpr int32_t cell_height = 16;
  static constexpr size_t most_text_rows = 30;

  mutable std::vector<uint8_t> pixels_; // width * height attributes, row by row
  // For each text cell, row by row: the code printed last, and its ink and
  // paper as ink + 16 * paper (attributes fit four bits).
  std::vector<uint8_t> codes_;
  std::vector<uint8_t> colours_;
  // For each text row (counted from 0), the row of codes_ and colours_ that
  // holds its cells: a scroll moves these entries, not the cells.
  std::array<uint8_t, most_text_rows> cell_rows_{};
  // For each text row, the cells whose glyphs wait to be painted, and
  // owed_mark while the owed pixel work changes the row.
  mutable std::array<RowMarks, most_text_rows> marks_{};
  static constexpr RowMarks owed_mark = RowMarks{1} << 127;
  // The pixel work that scrolls owe: the pixels of text rows `top` to
  // `bottom` (counted from 0) moved up by `rows` text rows, the rows that
  // came in filled with `fill`. Nothing is owed while `rows` is 0; the whole
  // page filled is all its rows scrolled out.
  struct OwedScroll {
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t rows = 0;
    uint8_t fill = 0;
  };
  mutable OwedScroll owed_;
  // The marks of the columns before column c (counted from 0), for c = 0 to 80.
  static constexpr std::array<RowMarks, 81> marks_before = [] {
    std::array<RowMarks, 81> before{};
    for (size_t c = 1; c < before.size(); ++c) before[c] = before[c - 1] | RowMarks{1} << (c - 1);
    return before;
  }();
  // The marks of columns `left` to `right` (counted from 0).
  static RowMarks text_columns_mask(int32_t left, int32_t right) {
    if (left > right) return 0;
    return marks_before[static_cast<size_t>(right) + 1] & ~marks_before[static_cast<size_t>(left)];
  }

  void hand_over();
  static constexpr int32_t runs_per_let_go = 64;
  mutable std::atomic<bool> lock_wanted_{false};

  // Touched by the program thread alone.
  int32_t runs_held_ = 0;
  bool program_locked_ = false;
  bool changed_ = false;
  int32_t holds_ = 0;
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

// The page's lock as a layer operation takes it on the program thread: not
// again when a hold keeps it already.
class PageGuard {
public:
  [[gnu::always_inline]] explicit PageGuard(Page &page) : page_(page) { page_.program_lock(); }
  [[gnu::always_inline]] ~PageGuard() { page_.program_unlock(); }
  PageGuard(const PageGuard &) = delete;
  PageGuard &operator=(const PageGuard &) = delete;

private:
  Page &page_;
};

// The page's lock as another thread than the program thread holds it, for
// building a frame, say.
class PageElsewhereGuard {
public:
  explicit PageElsewhereGuard(const Page &page) : page_(page) { page_.lock_elsewhere(); }
  ~PageElsewhereGuard() { page_.lock.unlock(); }
  PageElsewhereGuard(const PageElsewhereGuard &) = delete;
  PageElsewhereGuard &operator=(const PageElsewhereGuard &) = delete;

private:
  const Page &page_;
};

// Limits the text window of the current layer's page to rows `top` to
// `bottom` and puts the cursor on column 1 of `top`. Rows outside the page,
// or a `top` below `bottom` on the screen, raise "Illegal function call" and change nothing.
void page_text_window_set(int32_t top, int32_t bottom);
