#pragma once

#include "platform/page/detail/page.h"

#include <cstdint>
#include <vector>

// A page seen through its palette: 32-bit pixels 0xFFRRGGBB, row by row.
struct Frame {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Builds `frame` from `page`, whose glyphs still waiting in their cells are
// painted first; the caller holds the page's lock.
void frame_build(const Page &page, Frame &frame);
