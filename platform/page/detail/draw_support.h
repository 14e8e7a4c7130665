#pragma once

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

#include <cstdint>
#include <optional>
#include <utility>

// The colour a drawing operation draws in: its own when given, else the
// page's foreground.
inline uint32_t pen_colour(const Page &page, uint32_t colour, bool colour_given) {
  return colour_given ? colour : page.foreground;
}

// The pen of a drawing operation: the page it draws on and its colour.
struct Pen {
  Page &page;
  uint32_t colour;

  // The point (x, y) as given, or relative to the last point drawn.
  template <typename Coordinate>
  std::pair<Coordinate, Coordinate> point(Coordinate x, Coordinate y, bool relative) const {
    if (!relative) return {x, y};
    return {page.last_x + x, page.last_y + y};
  }
};

// The start of line, pixel and circle: no pen while an error is pending, and
// none on a text screen, where drawing raises "Illegal function call".
inline std::optional<Pen> pen_take(uint32_t colour, bool colour_given) {
  Layer &l = layer();
  if (error_pending(l.words)) return std::nullopt;
  if (page_is_text_screen(l.page)) {
    runtime_error_raise(error_illegal_function_call);
    return std::nullopt;
  }
  return Pen{l.page, pen_colour(l.page, colour, colour_given)};
}
