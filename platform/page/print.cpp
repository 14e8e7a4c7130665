#include "platform/page/print.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/detail/shutdown.h"
#include "platform/runtime/errors.h"

#include <cstring>
#include <string_view>

namespace {

constexpr uint8_t bell = 7;
constexpr uint8_t tab = 9;
constexpr uint8_t line_feed = 10;
constexpr uint8_t home = 11;
constexpr uint8_t form_feed = 12;
constexpr uint8_t carriage_return = 13;
constexpr uint8_t cursor_right = 28;
constexpr uint8_t cursor_left = 29;
constexpr uint8_t cursor_up = 30;
constexpr uint8_t cursor_down = 31;
constexpr int32_t bell_ms = 250;
constexpr int32_t tab_width = 8;

// Puts the cursor on column 1 of the next row; below the text window the
// window's rows scroll up by one, the bottom one filled with the background.
// The caller holds the page's lock.
void new_line(Page &page) {
  page.cursor_column = 1;
  if (++page.cursor_row <= page.window_bottom) return;
  page.cursor_row = page.window_bottom;
  page.scroll_text_rows(page.window_top, page.window_bottom, page_attribute(page, page.background));
  ++page.version;
}

// Whether a byte acts instead of being drawn.
constexpr uint32_t control_bytes = 1u << bell | 1u << tab | 1u << line_feed | 1u << home | 1u << form_feed |
                                   1u << carriage_return | 1u << cursor_right | 1u << cursor_left | 1u << cursor_up |
                                   1u << cursor_down;
constexpr bool is_control(uint8_t byte) { return byte < 32 && (control_bytes >> byte & 1u) != 0; }

// How many bytes from the first on are no control bytes.
size_t printable_run(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && !is_control(static_cast<uint8_t>(bytes[i]))) ++i;
  return i;
}

// Prints the bytes of one item; the caller holds the page's lock, which a
// bell lets go while it waits.
class ItemPrinter {
public:
  ItemPrinter(Layer &l, bool new_line_asked)
      : l_(l), page_(l.page), new_line_asked_(new_line_asked), foreground_(page_attribute(page_, page_.foreground)),
        background_(page_attribute(page_, page_.background)) {}

  // Prints the whole item; true when its last byte passed the right edge and
  // so started a new line.
  bool print(std::string_view bytes) {
    bool passed_edge = false;
    size_t i = 0;
    while (i < bytes.size()) {
      stop_when_asked();
      const auto byte = static_cast<uint8_t>(bytes[i]);
      if (is_control(byte)) {
        passed_edge = take_control(byte, i + 1 == bytes.size());
        ++i;
        continue;
      }
      // A run of glyphs that stays on the cursor's row; the scan stops there
      // too, so that a long item is read once, not once a row.
      const auto room = static_cast<size_t>(page_.text_columns - page_.cursor_column + 1);
      const size_t end = i + printable_run(bytes.substr(i, room));
      passed_edge = put_run(bytes.substr(i, end - i), end == bytes.size());
      i = end;
    }
    return passed_edge;
  }

private:
  // An item of megabytes prints for a while: between its rows and control
  // bytes it answers the shutdown as a statement's end does, the page's lock
  // let go first so that the frames and the end go on without it.
  void stop_when_asked() {
    if (l_.words.stop_all_flag.load(std::memory_order_relaxed) == 0) return;
    page_.program_let_go();
    program_thread_stop(l_);
  }

  // Acts on one control byte; true when it passed the right edge and so
  // started a new line.
  bool take_control(uint8_t byte, bool last) {
    switch (byte) {
    case bell:
      page_.program_let_go();
      // Cut short by the shutdown, so that a run of bells cannot hold the tool's end.
      l_.backend->sleep_interruptible_ms(bell_ms);
      page_.program_lock();
      return false;
    case tab: {
      bool wrapped = false;
      do wrapped = put_run(" ", last);
      while (!wrapped && !page_.cursor_held && (page_.cursor_column - 1) % tab_width != 0);
      return wrapped;
    }
    case line_feed:
    case carriage_return:
      new_line(page_);
      return false;
    case home:
      page_.cursor_row = page_.window_top;
      page_.cursor_column = 1;
      return false;
    case form_feed:
      page_.fill_rows(0, page_.height, page_attribute(page_, page_.background));
      ++page_.version;
      page_.cursor_row = page_.window_top;
      page_.cursor_column = 1;
      return false;
    case cursor_right:
      if (page_.cursor_column < page_.text_columns) {
        ++page_.cursor_column;
      } else if (page_.cursor_row < page_.window_bottom) {
        ++page_.cursor_row;
        page_.cursor_column = 1;
      }
      return false;
    case cursor_left:
      if (page_.cursor_column > 1) {
        --page_.cursor_column;
      } else if (page_.cursor_row > page_.window_top) {
        --page_.cursor_row;
        page_.cursor_column = page_.text_columns;
      }
      return false;
    case cursor_up:
      if (page_.cursor_row > page_.window_top) --page_.cursor_row;
      return false;
    default: // cursor_down
      if (page_.cursor_row < page_.window_bottom) ++page_.cursor_row;
      return false;
    }
  }

  // Prints the glyphs into the cells from the cursor on, all of them on its
  // row, and moves on by as many columns. `ends_item` tells whether the run's last
  // glyph is the item's last byte. True when the run passed the right edge
  // and so started a new line.
  bool put_run(std::string_view codes, bool ends_item) {
    page_.print_cells(page_.cursor_row, page_.cursor_column, codes, foreground_, background_);
    ++page_.version;
    page_.cursor_column += static_cast<int32_t>(codes.size());
    if (page_.cursor_column <= page_.text_columns) return false;
    if (ends_item && !new_line_asked_) {
      page_.cursor_column = page_.text_columns;
      page_.cursor_held = true;
      return false;
    }
    new_line(page_);
    return true;
  }

  Layer &l_;
  Page &page_;
  bool new_line_asked_;
  uint8_t foreground_;
  uint8_t background_;
};

// Prints an item the general way: a held cursor, control bytes, the right
// edge, a new line. Kept apart, so that the common case stays small.
[[gnu::cold]] void print_item(Layer &l, std::string_view text, bool new_line_asked) {
  Page &page = l.page;
  if (page.cursor_held) {
    // The held cursor stands for a new line that is still owed.
    if (text.empty() && new_line_asked) {
      page.cursor_held = false;
      return;
    }
    if (text.empty()) return;
    page.cursor_held = false;
    new_line(page);
  }
  ItemPrinter printer(l, new_line_asked);
  const bool passed_edge = printer.print(text);
  if (new_line_asked && !passed_edge) new_line(page);
}

} // namespace

void print_wrap_check(std::string_view text) {
  Page &page = layer().page;
  if (page.cursor_held || page.cursor_column == 1) return;
  if (page.cursor_column + static_cast<int64_t>(text.size()) - 1 <= page.text_columns) return;
  PageGuard guard(page);
  new_line(page);
}

int64_t print_text(std::string_view text, int32_t new_line_flag) {
  if (error_pending()) return 0;
  Layer &l = layer();
  Page &page = l.page;
  PageGuard guard(page);
  // Most items are glyphs alone that end before the row does.
  const auto room = static_cast<size_t>(page.text_columns - page.cursor_column + 1);
  if (new_line_flag == 0 && !page.cursor_held && text.size() < room && !print_detail::any_below_32(text)) {
    print_detail::put_glyphs(page, text);
    return 0;
  }
  print_item(l, text, new_line_flag != 0);
  return 0;
}
