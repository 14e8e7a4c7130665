#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

// The screen page: one colour attribute per pixel, a palette, the text cursor
// and the drawing state. Before the program selects its mode this is the
// initial text screen of 80 by 25 cells (640 by 400 pixels, all attribute 0).
//
// The program thread changes the page under `lock`; the pacing thread reads
// it under the same lock. `version` grows with every change, so a reader can
// tell an unchanged page without looking at its pixels.
struct Page {
  Page();

  int32_t mode = 0;
  int32_t width = 640;
  int32_t height = 400;
  int32_t text_rows = 25;
  int32_t text_columns = 80;
  int32_t window_top = 1; // text window, rows counted from 1
  int32_t window_bottom = 24;
  uint8_t colour_mask = 15;
  std::vector<uint8_t> pixels; // width * height attributes, row by row

  // 8-bit red, green and blue as 0x00RRGGBB.
  std::array<uint32_t, 16> palette{};

  int32_t cursor_row = 1;
  int32_t cursor_column = 1;
  bool cursor_held = false;
  uint32_t foreground = 7;
  uint32_t background = 0;
  float last_x = 0;
  float last_y = 0;
  uint32_t draw_colour = 0;

  mutable std::mutex lock;
  uint64_t version = 0;
};
