#pragma once

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/presence.h"
#include "platform/text/detail/short_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The text cursor and printing in the 8x16 font. The common cases (the
// cursor placed by row and column, an item of glyphs alone that ends before
// the row does) are inline: a reload prints several items a record.

PRESENCE_MASK(CursorPresence, cursor_row_given = 1, cursor_column_given = 2, cursor_visibility_given = 4,
              cursor_start_given = 8, cursor_stop_given = 16);
[[gnu::always_inline]] inline void cursor_locate(int32_t row, int32_t column, int32_t visibility, int32_t start_line,
                                                 int32_t stop_line, CursorPresence presence) {
  Layer &l = layer();
  if (error_pending(l.words)) return;
  Page &page = l.page;
  const bool row_given = has(presence, cursor_row_given);
  const bool column_given = has(presence, cursor_column_given);
  // The last row of the screen lies below the text window but may still be written to.
  const bool row_bad = row < page.window_top || (row > page.window_bottom && row != page.text_rows);
  const bool column_bad = column < 1 || column > page.text_columns;
  const auto scan_line_bad = [](int32_t line) { return line < 0 || line > 31; };
  if ((row_given && row_bad) || (column_given && column_bad) ||
      (has(presence, cursor_visibility_given) && (visibility < 0 || visibility > 1)) ||
      (has(presence, cursor_start_given) && scan_line_bad(start_line)) ||
      (has(presence, cursor_stop_given) && scan_line_bad(stop_line))) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  if (!row_given && !column_given) return;
  if (row_given) page.cursor_row = row;
  if (column_given) page.cursor_column = column;
  page.cursor_held = false;
}

// Starts a new line first when `text` would not fit on the rest of the row.
void print_wrap_check(std::string_view text);

// Prints one item at the cursor; a non-zero `new_line` ends it with a new line.
int64_t print_text(std::string_view text, int32_t new_line);

namespace print_detail {

// Eight bytes at once: non-zero when one of them is below 32.
inline uint64_t below_32(uint64_t bytes) {
  constexpr uint64_t ones = 0x0101010101010101u;
  return (bytes - 32 * ones) & ~bytes & 0x80 * ones;
}

// Whether a byte of `bytes` lies below 32, where the control bytes are: most
// texts hold none, and are then printed glyph for glyph. Short texts are
// read as two overlapping halves, the missing bytes taken as blanks.
[[gnu::always_inline]] inline bool any_below_32(std::string_view bytes) {
  const char *p = bytes.data();
  const size_t n = bytes.size();
#if defined(__SSE2__)
  if (n >= 16) {
    // Sixteen bytes at once: those that stay themselves under a minimum with 31.
    const auto below = [](const char *at) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
      return _mm_cmpeq_epi8(_mm_min_epu8(sixteen, _mm_set1_epi8(31)), sixteen);
    };
    __m128i found = below(p + n - 16);
    for (size_t i = 0; i + 16 <= n; i += 16) found = _mm_or_si128(found, below(p + i));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  if (n >= 8) {
    uint64_t found = below_32(bytes_load<uint64_t>(p + n - 8));
    for (size_t i = 0; i + 8 <= n; i += 8) found |= below_32(bytes_load<uint64_t>(p + i));
    return found != 0;
  }
  if (n >= 4) return below_32(bytes_load<uint32_t>(p) | uint64_t{bytes_load<uint32_t>(p + n - 4)} << 32) != 0;
  if (n == 0) return false;
  const uint64_t three = static_cast<uint8_t>(p[0]) | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
                         uint64_t{static_cast<uint8_t>(p[n - 1])} << 16;
  return below_32(three | 0x2020202020000000u) != 0;
}

// Glyphs alone that end before the row does, printed at the cursor, which
// moves on past them.
[[gnu::always_inline]] inline void put_glyphs(Page &page, std::string_view text) {
  if (text.empty()) return;
  PageGuard guard(page);
  page.print_cells(page.cursor_row, page.cursor_column, text, page_attribute(page, page.foreground),
                   page_attribute(page, page.background));
  page.cursor_column += static_cast<int32_t>(text.size());
  page.note_change();
}

} // namespace print_detail

// print_wrap_check(text), then print_text(text, 0): an item printed without
// a new line, as the plotter prints every text.
[[gnu::always_inline]] inline void print_wrapped(std::string_view text) {
  Layer &l = layer();
  Page &page = l.page;
  // Most items are glyphs alone that fit on the rest of the row: no new line
  // before them, none after.
  if (!error_pending(l.words) && !page.cursor_held &&
      static_cast<size_t>(page.cursor_column) + text.size() <= static_cast<size_t>(page.text_columns) &&
      !print_detail::any_below_32(text)) {
    print_detail::put_glyphs(page, text);
    return;
  }
  print_wrap_check(text);
  print_text(text, 0);
}

// print_wrapped for each of `items` in turn, up to the first that leaves an
// error pending: the items of one print statement.
[[gnu::always_inline]] inline void print_wrapped_items(std::span<const std::string_view> items) {
  Layer &l = layer();
  Page &page = l.page;
  auto item = items.begin();
  if (!error_pending(l.words) && !page.cursor_held) {
    // The leading items that fit on the rest of the row one after the other
    // fill a run of cells, printed at once when they are glyphs alone.
    std::array<char, 128> run;
    const auto room = std::min(static_cast<size_t>(std::max(page.text_columns - page.cursor_column, 0)), run.size());
    auto after = item;
    size_t length = 0;
    for (; after != items.end() && length + after->size() <= room; ++after) {
      short_copy(run.data() + length, after->data(), after->size());
      length += after->size();
    }
    const std::string_view glyphs(run.data(), length);
    if (!print_detail::any_below_32(glyphs)) {
      print_detail::put_glyphs(page, glyphs);
      item = after;
    }
  }
  for (; item != items.end() && !error_pending(l.words); ++item) print_wrapped(*item);
}
