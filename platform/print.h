#pragma once

#include <cstdint>
#include <string_view>

// The text cursor and printing in the 8x16 font.

inline constexpr int32_t cursor_row_given = 1;
inline constexpr int32_t cursor_column_given = 2;
inline constexpr int32_t cursor_visibility_given = 4;
inline constexpr int32_t cursor_start_given = 8;
inline constexpr int32_t cursor_stop_given = 16;
void cursor_locate(int32_t row, int32_t column, int32_t visibility, int32_t start_line, int32_t stop_line,
                   int32_t presence);

// Starts a new line first when `text` would not fit on the rest of the row.
void print_wrap_check(std::string_view text);

// Prints one item at the cursor; a non-zero `new_line` ends it with a new line.
int64_t print_text(std::string_view text, int32_t new_line);
