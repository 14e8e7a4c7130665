// The page's scrolls and whole-page fills: their cells and marks move at
// once, their pixels when a row they change is needed. Many scrolls in a row
// are then one move of the pixels, so that a long item, which scrolls the
// window at every row it prints, moves the window's pixels once, not once a
// row.

#include "platform/page/detail/page.h"

#include <algorithm>
#include <cstring>

void Page::scroll_text_rows(int32_t top, int32_t bottom, uint8_t attribute) {
  const int32_t first = top - 1;
  const int32_t last = bottom - 1;
  // The same scroll again is one more row of it (a window scrolled by its
  // height is filled whole). Rows owed filled whole, in the colour that the
  // scroll brings in, stay so: the scroll owes nothing more.
  const bool more_of_the_same =
      owed_.rows != 0 && owed_.top == first && owed_.bottom == last && owed_.fill == attribute;
  const bool filled_already = owed_.rows == owed_.bottom - owed_.top + 1 && owed_.top <= first &&
                              owed_.bottom >= last && owed_.fill == attribute;
  if (more_of_the_same) {
    owed_.rows = std::min(owed_.rows + 1, last - first + 1);
  } else if (!filled_already) {
    pay_owed();
    owed_ = {first, last, 1, attribute};
  }
  const auto from = static_cast<size_t>(first);
  const auto to = static_cast<size_t>(last);
  std::rotate(cell_rows_.begin() + from, cell_rows_.begin() + from + 1, cell_rows_.begin() + to + 1);
  std::copy(marks_.begin() + from + 1, marks_.begin() + to + 1, marks_.begin() + from);
  marks_[to] = 0;
  for (size_t r = from; r <= to; ++r) marks_[r] |= owed_mark;
}

void Page::owe_page_fill(uint8_t attribute) {
  owed_ = {0, text_rows - 1, text_rows, attribute};
  std::fill_n(marks_.begin(), text_rows, owed_mark);
}

void Page::pay_owed() const {
  if (owed_.rows == 0) return;
  const size_t row_bytes = static_cast<size_t>(width) * cell_height;
  uint8_t *first = pixels_.data() + static_cast<size_t>(owed_.top) * row_bytes;
  const auto moved = static_cast<size_t>(owed_.bottom - owed_.top + 1 - owed_.rows) * row_bytes;
  const auto filled = static_cast<size_t>(owed_.rows) * row_bytes;
  std::memmove(first, first + filled, moved);
  std::memset(first + moved, owed_.fill, filled);
  for (int32_t r = owed_.top; r <= owed_.bottom; ++r) marks_[static_cast<size_t>(r)] &= ~owed_mark;
  owed_.rows = 0;
}
