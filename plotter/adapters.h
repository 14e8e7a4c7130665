#pragma once

#include "platform/page/draw.h"
#include "platform/page/print.h"
#include "platform/runtime/errors.h"
#include "platform/text/text.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

// The layer's operations as the plotter calls them, with the arguments it
// always gives filled in.

// `count` blanks (a row's width at most), as text_spaces gives them, without
// a new text each time a record prints its fields.
inline std::string_view spaces(int32_t count) {
  static const TextValue row = text_spaces(80);
  return row.view().substr(0, static_cast<size_t>(count));
}

// The plotter places the cursor by row and column only.
[[gnu::always_inline]] inline void locate(int32_t row, int32_t column) {
  cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
}

// One item of a print statement, without a new line; skipped while an
// earlier item of the statement left an error pending.
[[gnu::always_inline]] inline void print_item(std::string_view text) {
  if (error_pending()) return;
  print_wrapped(text);
}

// The items of a print statement, each without a new line; from the first
// that leaves an error pending on, the rest are skipped.
[[gnu::always_inline]] inline void print_items(std::initializer_list<std::string_view> items) {
  if (error_pending()) return;
  print_wrapped_items(std::span(items.begin(), items.size()));
}

// A line or box of the chart between two whole pixel positions, in a colour of its own.
inline void draw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, LineShape shape) {
  line_draw(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
            shape, 0, line_first_given | line_colour_given);
}
