#pragma once

#include "support/page_test.h"

#include <cstdint>
#include <utility>
#include <vector>

// The pixels of the rings of radius 1, 2 and 3 about (x, y), 32 in all, from
// the quarter offsets of the circle outlines mirrored into all four quarters.
inline PixelSet ring_pixels(int32_t x, int32_t y) {
  const std::vector<std::pair<int32_t, int32_t>> quarter = {{1, 0}, {0, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
                                                            {3, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 3}};
  PixelSet pixels;
  for (const auto &[qx, qy] : quarter)
    for (int32_t sx : {1, -1})
      for (int32_t sy : {1, -1}) pixels.insert({x + sx * qx, y + sy * qy});
  return pixels;
}

// A listed spot's dot: the rings and the centre, 33 pixels.
inline PixelSet dot_pixels(int32_t x, int32_t y) {
  PixelSet pixels = ring_pixels(x, y);
  pixels.insert({x, y});
  return pixels;
}

// The pixels of the 7 by 7 square about (x, y).
inline PixelSet square_pixels(int32_t x, int32_t y) {
  PixelSet pixels;
  for (int32_t dy = -3; dy <= 3; ++dy)
    for (int32_t dx = -3; dx <= 3; ++dx) pixels.insert({x + dx, y + dy});
  return pixels;
}
