#pragma once

#include "platform/errors.h"
#include "platform/layer.h"
#include "platform/print.h"
#include "platform/text.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

// The frame of every plotter statement: run it, then, when the layer's event
// flag is up, check under the statement's line number, which reports an
// error the statement raised and answers pause and stop requests.
template <typename Statement> void line(int32_t number, Statement &&statement) {
  statement();
  if (layer().words.event_flag != 0) statement_check(number);
}

inline bool error_pending() { return layer().words.pending_error != 0; }

// A test counts as true when its condition holds or when evaluating it left
// an error pending; then it is checked under the test's line number.
inline bool test(int32_t number, bool condition) {
  if (!condition && !error_pending()) return false;
  if (layer().words.event_flag != 0) statement_check(number);
  return true;
}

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
