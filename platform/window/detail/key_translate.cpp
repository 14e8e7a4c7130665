/*
 * Turns key events from freeglut and from X into KeyStrokes: either a character with modifiers, or
 * a named Key with character 0. X presses are tried in a fixed order. First come the acting keys,
 * from the first-level keysym. Next comes any text the press produced. Last come the named keys,
 * from the looked-up keysym; anything else yields nothing. Only shift, ctrl and alt survive as
 * modifiers. key_repeats singles out the acting keys as never repeating.
 */
#include "platform/window/detail/key_translate.h"

#include <GL/freeglut.h>
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

// The X server gives the Delete key as the character 127.
constexpr unsigned char delete_character = 127;

// Delete arrives as a character and becomes the named key, matching freeglut's special Delete.
// Other characters, control characters included, pass through as text with Key::none.
KeyStroke character_stroke(unsigned char character, uint8_t modifiers) {
  if (character == delete_character) return {0, Key::delete_key, modifiers};
  return {character, Key::none, modifiers};
}

uint8_t modifiers_from_glut(int glut_modifiers) {
  uint8_t modifiers = 0;
  if (glut_modifiers & GLUT_ACTIVE_SHIFT) modifiers |= key_modifier_shift;
  if (glut_modifiers & GLUT_ACTIVE_CTRL) modifiers |= key_modifier_ctrl;
  if (glut_modifiers & GLUT_ACTIVE_ALT) modifiers |= key_modifier_alt;
  return modifiers;
}

// Mod1 is taken as Alt; Lock, Num Lock and the other modifier bits are ignored.
uint8_t modifiers_from_x(unsigned x_state) {
  uint8_t modifiers = 0;
  if (x_state & ShiftMask) modifiers |= key_modifier_shift;
  if (x_state & ControlMask) modifiers |= key_modifier_ctrl;
  if (x_state & Mod1Mask) modifiers |= key_modifier_alt;
  return modifiers;
}

// Left and right variants of a modifier collapse to one Key, and unknown codes give Key::none.
Key key_from_glut(int glut_key) {
  switch (glut_key) {
  case GLUT_KEY_F1:
    return Key::f1;
  case GLUT_KEY_F2:
    return Key::f2;
  case GLUT_KEY_F3:
    return Key::f3;
  case GLUT_KEY_F4:
    return Key::f4;
  case GLUT_KEY_F5:
    return Key::f5;
  case GLUT_KEY_F6:
    return Key::f6;
  case GLUT_KEY_F7:
    return Key::f7;
  case GLUT_KEY_F8:
    return Key::f8;
  case GLUT_KEY_F9:
    return Key::f9;
  case GLUT_KEY_F10:
    return Key::f10;
  case GLUT_KEY_F11:
    return Key::f11;
  case GLUT_KEY_F12:
    return Key::f12;
  case GLUT_KEY_LEFT:
    return Key::left;
  case GLUT_KEY_UP:
    return Key::up;
  case GLUT_KEY_RIGHT:
    return Key::right;
  case GLUT_KEY_DOWN:
    return Key::down;
  case GLUT_KEY_PAGE_UP:
    return Key::page_up;
  case GLUT_KEY_PAGE_DOWN:
    return Key::page_down;
  case GLUT_KEY_HOME:
    return Key::home;
  case GLUT_KEY_END:
    return Key::end;
  case GLUT_KEY_INSERT:
    return Key::insert;
  case GLUT_KEY_DELETE:
    return Key::delete_key;
  case GLUT_KEY_BEGIN:
    return Key::begin;
  case GLUT_KEY_NUM_LOCK:
    return Key::num_lock;
  case GLUT_KEY_SHIFT_L:
  case GLUT_KEY_SHIFT_R:
    return Key::shift;
  case GLUT_KEY_CTRL_L:
  case GLUT_KEY_CTRL_R:
    return Key::ctrl;
  case GLUT_KEY_ALT_L:
  case GLUT_KEY_ALT_R:
    return Key::alt;
  case GLUT_KEY_SUPER_L:
  case GLUT_KEY_SUPER_R:
    return Key::super;
  default:
    return Key::none;
  }
}

// The keys that act at once or never queue, from the key's first level:
// Ctrl with Pause is Break, whether or not the keymap says so.
std::optional<Key> key_acting(unsigned long keysym, bool ctrl) {
  // Example: XK_Pause with Ctrl held gives break_key, and without Ctrl gives pause; XK_Break gives
  // break_key either way.
  switch (keysym) {
  case XK_Pause:
    return ctrl ? Key::break_key : Key::pause;
  case XK_Break:
    return Key::break_key;
  case XK_Scroll_Lock:
    return Key::scroll_lock;
  case XK_Caps_Lock:
  case XK_Shift_Lock:
    return Key::caps_lock;
  case XK_Print:
  case XK_Sys_Req:
    return Key::print_screen;
  case XK_Menu:
    return Key::menu;
  default:
    return std::nullopt;
  }
}

// The other keys without a character, from the keysym looked up: the
// keypad's keys give their cursor keys when Num Lock is off.
Key key_from_keysym(unsigned long keysym) {
  // Keypad keysyms share cases with the main cursor block, so which block a press came from is not
  // kept.
  switch (keysym) {
  case XK_F1:
    return Key::f1;
  case XK_F2:
    return Key::f2;
  case XK_F3:
    return Key::f3;
  case XK_F4:
    return Key::f4;
  case XK_F5:
    return Key::f5;
  case XK_F6:
    return Key::f6;
  case XK_F7:
    return Key::f7;
  case XK_F8:
    return Key::f8;
  case XK_F9:
    return Key::f9;
  case XK_F10:
    return Key::f10;
  case XK_F11:
    return Key::f11;
  case XK_F12:
    return Key::f12;
  case XK_Left:
  case XK_KP_Left:
    return Key::left;
  case XK_Up:
  case XK_KP_Up:
    return Key::up;
  case XK_Right:
  case XK_KP_Right:
    return Key::right;
  case XK_Down:
  case XK_KP_Down:
    return Key::down;
  case XK_Prior:
  case XK_KP_Prior:
    return Key::page_up;
  case XK_Next:
  case XK_KP_Next:
    return Key::page_down;
  case XK_Home:
  case XK_KP_Home:
    return Key::home;
  case XK_End:
  case XK_KP_End:
    return Key::end;
  case XK_Insert:
  case XK_KP_Insert:
    return Key::insert;
  case XK_Delete:
  case XK_KP_Delete:
    return Key::delete_key;
  case XK_KP_Begin:
    return Key::begin;
  case XK_Num_Lock:
    return Key::num_lock;
  case XK_Shift_L:
  case XK_Shift_R:
    return Key::shift;
  case XK_Control_L:
  case XK_Control_R:
    return Key::ctrl;
  case XK_Alt_L:
  case XK_Alt_R:
    return Key::alt;
  case XK_Super_L:
  case XK_Super_R:
    return Key::super;
  default:
    return Key::none;
  }
}

} // namespace

// keysym picks the acting keys, characters gives text, and looked_up names the rest; only the
// first byte of characters is taken.
std::optional<KeyStroke> key_from_x_press(unsigned long keysym, unsigned long looked_up, std::string_view characters,
                                          unsigned x_state) {
  const uint8_t modifiers = modifiers_from_x(x_state);
  // Acting keys win over any text the press produced.
  if (const std::optional<Key> acting = key_acting(keysym, (modifiers & key_modifier_ctrl) != 0))
    return KeyStroke{0, *acting, modifiers};
  // Example: characters "A" with ShiftMask set gives character 65, Key::none and the shift bit.
  if (!characters.empty()) return character_stroke(static_cast<unsigned char>(characters.front()), modifiers);
  const Key key = key_from_keysym(looked_up);
  // With no text and no named key, the press yields no stroke.
  if (key == Key::none) return std::nullopt;
  return KeyStroke{0, key, modifiers};
}

// Only the six acting keys are kept from repeating; every other Key, none included, counts as
// repeating.
bool key_repeats(Key key) {
  switch (key) {
  case Key::pause:
  case Key::break_key:
  case Key::scroll_lock:
  case Key::caps_lock:
  case Key::print_screen:
  case Key::menu:
    return false;
  default:
    return true;
  }
}

KeyStroke key_from_glut_character(unsigned char character, int glut_modifiers) {
  return character_stroke(character, modifiers_from_glut(glut_modifiers));
}

// freeglut codes with no Key give no stroke at all rather than a stroke carrying Key::none.
std::optional<KeyStroke> key_from_glut_special(int glut_key, int glut_modifiers) {
  const Key key = key_from_glut(glut_key);
  if (key == Key::none) return std::nullopt;
  return KeyStroke{0, key, modifiers_from_glut(glut_modifiers)};
}
