#pragma once

#include <cstdint>

// The screen mode, its palette and its colours.

inline constexpr int32_t screen_mode_given = 1;
inline constexpr int32_t screen_active_page_given = 4;
inline constexpr int32_t screen_visual_page_given = 8;
void screen_mode_set(int32_t mode, int32_t unused_first, int32_t active_page, int32_t visual_page,
                     int32_t unused_second, int32_t presence);

inline constexpr int32_t screen_clear_method_given = 1;
inline constexpr int32_t screen_clear_colour_given = 2;
void screen_clear(int32_t method, uint32_t colour, int32_t presence);

inline constexpr int32_t palette_both_given = 1;
void palette_set(uint32_t attribute, uint32_t colour, int32_t presence);

inline constexpr int32_t colour_foreground_given = 1;
inline constexpr int32_t colour_background_given = 2;
inline constexpr int32_t colour_border_given = 4;
void colour_set(uint32_t foreground, uint32_t background, uint32_t border, int32_t presence);

// A palette value 0x00BBGGRR of three 6-bit components as the 8-bit colour
// 0x00RRGGBB that the page's palette holds.
uint32_t palette_colour_from_6bit(uint32_t colour);
