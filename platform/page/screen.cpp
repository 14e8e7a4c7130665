/*
 * Carries out the screen statements on the current layer's page. Each does nothing while an error
 * is pending, and checks every given argument before changing anything, raising Illegal function
 * call on a bad one. Pixel and palette changes are made under the page lock and bump the page
 * version. A mode change or a clear then asks the backend for a frame once the lock is released.
 * Colour changes only set the attributes that later printing and clears use.
 */
#include "platform/page/screen.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

#include <new>

namespace {

// A 6-bit palette component widened to 8 bits, so that 63 gives 255.
uint32_t component_8bit(uint32_t six_bits) { return six_bits * 4 + six_bits / 16; }

bool valid_clear_method(int32_t method) { return method >= 0 && method <= 2; }

} // namespace

uint32_t palette_colour_from_6bit(uint32_t colour) {
  // Red sits in the low byte and ends up in the high one: 0x00003F (red 63) gives 0xFF0000, since
  // component_8bit(63) is 252 + 3 = 255.
  const uint32_t red = component_8bit(colour & 0x3F);
  const uint32_t green = component_8bit((colour >> 8) & 0x3F);
  const uint32_t blue = component_8bit((colour >> 16) & 0x3F);
  return red << 16 | green << 8 | blue;
}

void screen_mode_set(int32_t mode, int32_t, int32_t active_page, int32_t visual_page, int32_t,
                     ScreenModePresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  const bool mode_given = has(presence, screen_mode_given);
  // The text screen and the 640x480 page are the modes this layer has, each
  // with the one page 0.
  const bool mode_known = mode == page_text_mode || mode == page_graphics_mode;
  // Arguments that were not given are not checked; only page 0 exists, so any other active or
  // visual page is refused.
  if ((mode_given && !mode_known) || (has(presence, screen_active_page_given) && active_page != 0) ||
      (has(presence, screen_visual_page_given) && visual_page != 0)) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  Page &page = l.page;
  // No mode, or the current one, leaves the page as it is and asks for no frame.
  if (!mode_given || page.mode == mode) return;
  try {
    // Under the lock, so no frame is ever built from a half-made page.
    PageGuard guard(page);
    page_reset(page, mode);
    ++page.version;
  } catch (const std::bad_alloc &) {
    runtime_error_raise(error_out_of_memory);
    return;
  }
  l.backend->frame_wanted();
}

void screen_clear(int32_t method, uint32_t colour, ScreenClearPresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  Page &page = l.page;
  const bool method_given = has(presence, screen_clear_method_given);
  const bool colour_given = has(presence, screen_clear_colour_given);
  if ((method_given && !valid_clear_method(method)) || (colour_given && colour > page.colour_mask)) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  // Method 1 clears the graphics (the whole page: no viewport is ever set),
  // method 2 only the text window, method 0 both.
  const int32_t how = method_given ? method : 0;
  const uint8_t attribute = page_attribute(page, colour_given ? colour : page.background);
  {
    PageGuard guard(page);
    if (how == 2) {
      // Window rows are 1-based: with 16-pixel cells, window rows 3 to 24 fill 352 pixel rows
      // starting at pixel row 32.
      page.fill_rows((page.window_top - 1) * page_cell_height,
                     (page.window_bottom - page.window_top + 1) * page_cell_height, attribute);
    } else {
      // Methods 0 and 1 both fill every pixel row, text included; they differ only in what is
      // reset below.
      page.fill_rows(0, page.height, attribute);
    }
    ++page.version;
  }
  // Wherever text was cleared, the cursor goes home to the window's top row, column 1.
  if (how != 1) {
    page.cursor_row = page.window_top;
    page.cursor_column = 1;
    page.cursor_held = false;
  }
  // Graphics clears put the last point at the centre: 320, 240 on the 640x480 page.
  if (how != 2) {
    page.last_x = static_cast<float>(page.width / 2);
    page.last_y = static_cast<float>(page.height / 2);
  }
  l.backend->frame_wanted();
}

void palette_set(uint32_t attribute, uint32_t colour, PalettePresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  Page &page = l.page;
  // Without both arguments the whole palette returns to the standard one.
  if (!has(presence, palette_both_given)) {
    PageGuard guard(page);
    page.palette = page_standard_palette;
    ++page.version;
    return;
  }
  const uint32_t index = attribute & 0xFF;
  if (index >= page.palette.size() || (colour & ~0x3F3F3Fu) != 0) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  PageGuard guard(page);
  page.palette[index] = palette_colour_from_6bit(colour);
  ++page.version;
}

void colour_set(uint32_t foreground, uint32_t background, uint32_t, ColourPresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  const bool foreground_given = has(presence, colour_foreground_given);
  const bool background_given = has(presence, colour_background_given);
  const bool border_given = has(presence, colour_border_given);
  // Giving nothing is not an error and changes nothing.
  if (!foreground_given && !background_given && !border_given) return;
  Page &page = l.page;
  // A border does not exist on this screen.
  if (border_given || (foreground_given && foreground > page.colour_mask) ||
      (background_given && background > page.colour_mask)) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  if (foreground_given) page.foreground = foreground;
  if (background_given) page.background = background;
}
