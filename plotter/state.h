#pragma once

#include "platform/text/text.h"
#include "platform/winapi/user32.h"

#include <array>
#include <cstdint>

// The settings file's items.
struct Settings {
  TextValue log_path;
  std::array<TextValue, 6> call_signs;
};

// The items of the spot-log record read last that the plotter uses; items 2,
// 4 and 6 are read past. They keep their values from record to record, so an
// item a record's reading does not reach keeps the earlier one.
struct Spot {
  TextValue call_sign;
  TextValue time_text;
  int16_t snr = 0;
};

// The user32 menu functions, looked up once at start-up.
struct User32Functions {
  CreateMenuFunction CreateMenu = nullptr;
  SetMenuFunction SetMenu = nullptr;
  InsertMenuItemAFunction InsertMenuItemA = nullptr;
  GetMenuItemCountFunction GetMenuItemCount = nullptr;
  GetMenuItemInfoAFunction GetMenuItemInfoA = nullptr;
};

// Every program variable of the plotter, touched by the program thread alone.
struct PlotterState {
  TextValue window_title;
  int32_t pass_count = 0;
  HMENU menu_handle = 0;
  MENUITEMINFO menu_item{};
  MENUITEMINFO menu_item_blank{};
  TextValue menu_text = TextValue::fixed_length(1000, '\0');
  HWND window_handle = 0;
  int32_t item_count = 0;
  int32_t edit_item_id = 0;
  int32_t help_item_id = 0;
  int32_t plot_x0 = 0;
  int32_t plot_width = 0;
  int32_t plot_y0 = 0;
  int32_t spot_colour = 0;
  std::array<int32_t, 2> highlight_previous{};
  std::array<int32_t, 2> highlight_current{};
  Settings settings;
  std::array<int32_t, 7> call_colours{};
  int32_t hour_tick = 0;
  // The Other list. Only its first 56 bytes are ever shown, so it stops
  // growing once it holds that many (spot_mark).
  TextValue other_calls;
  Spot spot;
  int32_t spot_known = 0;
  TextValue hour_text;
  TextValue minute_text;
  int32_t spot_dx = 0;
  int32_t spot_dy = 0;
  TextValue key_text;

  // Whether this reload's open of the spot log failed, so the record loop is skipped.
  int32_t log_open_failed = 0;

  // The menu functions that start-up looked up.
  User32Functions user32;
};
