#include "platform/window/detail/key_translate.h"

#include <GL/freeglut.h>
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

uint8_t modifiers_from_glut(int glut_modifiers) {
  uint8_t modifiers = 0;
  if (glut_modifiers & GLUT_ACTIVE_SHIFT) modifiers |= key_modifier_shift;
  if (glut_modifiers & GLUT_ACTIVE_CTRL) modifiers |= key_modifier_ctrl;
  if (glut_modifiers & GLUT_ACTIVE_ALT) modifiers |= key_modifier_alt;
  return modifiers;
}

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

} // namespace

KeyStroke key_from_glut_character(unsigned char character, int glut_modifiers) {
  // The X server gives the Delete key as the character 127.
  constexpr unsigned char delete_character = 127;
  if (character == delete_character) return {0, Key::delete_key, modifiers_from_glut(glut_modifiers)};
  return {character, Key::none, modifiers_from_glut(glut_modifiers)};
}

std::optional<KeyStroke> key_from_glut_special(int glut_key, int glut_modifiers) {
  const Key key = key_from_glut(glut_key);
  if (key == Key::none) return std::nullopt;
  return KeyStroke{0, key, modifiers_from_glut(glut_modifiers)};
}

std::optional<KeyStroke> key_from_x_keysym(unsigned long keysym, unsigned x_state) {
  uint8_t modifiers = 0;
  if (x_state & ShiftMask) modifiers |= key_modifier_shift;
  if (x_state & ControlMask) modifiers |= key_modifier_ctrl;
  if (x_state & Mod1Mask) modifiers |= key_modifier_alt;
  const bool ctrl = (modifiers & key_modifier_ctrl) != 0;
  switch (keysym) {
  case XK_Pause:
    // Ctrl with Pause is Break, whether or not the keymap says so.
    return KeyStroke{0, ctrl ? Key::break_key : Key::pause, modifiers};
  case XK_Break:
    return KeyStroke{0, Key::break_key, modifiers};
  case XK_Scroll_Lock:
    return KeyStroke{0, Key::scroll_lock, modifiers};
  case XK_Caps_Lock:
  case XK_Shift_Lock:
    return KeyStroke{0, Key::caps_lock, modifiers};
  case XK_Print:
  case XK_Sys_Req:
    return KeyStroke{0, Key::print_screen, modifiers};
  case XK_Menu:
    return KeyStroke{0, Key::menu, modifiers};
  default:
    return std::nullopt;
  }
}
