#pragma once

#include "platform/page/detail/page.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A page seen through its palette: 32-bit pixels 0xFFRRGGBB, row by row.
struct Frame {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  // The pixel at (x, y), which must lie in the frame.
  uint32_t &at(int32_t x, int32_t y) { return pixels[index(x, y)]; }
  uint32_t at(int32_t x, int32_t y) const { return pixels[index(x, y)]; }

private:
  size_t index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

// Builds `frame` from `page`, whose glyphs still waiting in their cells are
// painted first; the caller holds the page's lock.
void frame_build(const Page &page, Frame &frame);
