#pragma once

#include <cstdint>

// The page that the window program draws and the window tests look for:
// single-pixel detail at every edge and a checkerboard, so that any scaling,
// shift or colour mix-up shows.
inline constexpr int test_page_width = 640;
inline constexpr int test_page_height = 480;

inline uint8_t test_page_attribute(int x, int y) {
  if (x == 0 || y == 0 || x == test_page_width - 1 || y == test_page_height - 1) return 15;
  if (x < 64 && y < 64) return (x + y) % 2 == 0 ? 1 : 4;
  if (x < test_page_width / 2) return y < test_page_height / 2 ? 2 : 14;
  return y < test_page_height / 2 ? 0 : 9;
}

// The palette entries, 0x00RRGGBB; only the attributes above are used.
inline uint32_t test_page_colour(uint8_t attribute) {
  switch (attribute) {
  case 0:
    return 0xFFFBCF; // cream
  case 1:
    return 0x0000AA;
  case 2:
    return 0x00AA00;
  case 4:
    return 0xAA0000;
  case 9:
    return 0x5555FF;
  case 14:
    return 0xFFFF55;
  case 15:
    return 0x000000;
  default:
    return 0x808080;
  }
}
