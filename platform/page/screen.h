#pragma once

#include "platform/runtime/presence.h"
#include <cstdint>

// The screen mode, its palette and its colours.

PRESENCE_MASK(ScreenModePresence, screen_mode_given = 1, screen_active_page_given = 4, screen_visual_page_given = 8);
void screen_mode_set(int32_t mode, int32_t unused_first, int32_t active_page, int32_t visual_page,
                     int32_t unused_second, ScreenModePresence presence);

PRESENCE_MASK(ScreenClearPresence, screen_clear_method_given = 1, screen_clear_colour_given = 2);
void screen_clear(int32_t method, uint32_t colour, ScreenClearPresence presence);

PRESENCE_MASK(PalettePresence, palette_both_given = 1);
void palette_set(uint32_t attribute, uint32_t colour, PalettePresence presence);

PRESENCE_MASK(ColourPresence, colour_foreground_given = 1, colour_background_given = 2, colour_border_given = 4);
void colour_set(uint32_t foreground, uint32_t background, uint32_t border, ColourPresence presence);

// A palette value 0x00BBGGRR of three 6-bit components as the 8-bit colour
// 0x00RRGGBB that the page's palette holds.
uint32_t palette_colour_from_6bit(uint32_t colour);
