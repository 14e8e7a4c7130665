/*
 * Tests the translation of keys from freeglut callbacks and from X key presses into KeyStroke
 * values, each holding a character code, an extended Key and modifier bits. Ordinary characters
 * keep their code with Key::none. Delete and keys without a character become a Key with character
 * 0. X presses are judged both by the keysym at the key's first level and by the keysym and text
 * that XLookupString returns, and a key with no translation gives no stroke.
 */
#include "platform/window/detail/key_translate.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
// After the test framework, whose names X's macros would take.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

TEST(KeyTranslate, CharactersKeepTheirCodeAndDeleteIsAnExtendedKey) {
  const KeyStroke a = key_from_glut_character('a', 0);
  EXPECT_EQ(a.character, 'a');
  EXPECT_EQ(a.key, Key::none);
  // Escape stays a character, 27, and the Alt and Shift bits of GLUT map one to one onto the
  // stroke's modifier bits.
  const KeyStroke escape = key_from_glut_character(27, GLUT_ACTIVE_ALT | GLUT_ACTIVE_SHIFT);
  EXPECT_EQ(escape.character, 27);
  EXPECT_EQ(escape.modifiers, key_modifier_alt | key_modifier_shift);
  // Character 127 is not passed on as a character but becomes the extended key Delete.
  const KeyStroke del = key_from_glut_character(127, GLUT_ACTIVE_CTRL);
  EXPECT_EQ(del.key, Key::delete_key);
  EXPECT_EQ(del.modifiers, key_modifier_ctrl);
}

TEST(KeyTranslate, SpecialKeys) {
  struct Case {
    int glut;
    Key key;
  };
  // Each special key, lock and modifier key alike, must give its Key with character 0 and keep
  // Ctrl.
  for (const Case &c :
       {Case{GLUT_KEY_F1, Key::f1}, Case{GLUT_KEY_F10, Key::f10}, Case{GLUT_KEY_F12, Key::f12},
        Case{GLUT_KEY_LEFT, Key::left}, Case{GLUT_KEY_PAGE_DOWN, Key::page_down}, Case{GLUT_KEY_INSERT, Key::insert},
        Case{GLUT_KEY_DELETE, Key::delete_key}, Case{GLUT_KEY_BEGIN, Key::begin},
        Case{GLUT_KEY_NUM_LOCK, Key::num_lock}, Case{GLUT_KEY_SHIFT_R, Key::shift}, Case{GLUT_KEY_CTRL_L, Key::ctrl},
        Case{GLUT_KEY_ALT_R, Key::alt}, Case{GLUT_KEY_SUPER_L, Key::super}}) {
    const std::optional<KeyStroke> stroke = key_from_glut_special(c.glut, GLUT_ACTIVE_CTRL);
    ASSERT_TRUE(stroke.has_value()) << c.glut;
    EXPECT_EQ(stroke->key, c.key) << c.glut;
    EXPECT_EQ(stroke->character, 0);
    EXPECT_EQ(stroke->modifiers, key_modifier_ctrl);
  }
  // A code outside the list gives no stroke at all.
  EXPECT_FALSE(key_from_glut_special(0x7F, 0).has_value());
}

TEST(KeyTranslate, KeyPressesFromX) {
  struct Case {
    unsigned long keysym;    // at the key's first level
    unsigned long looked_up; // as XLookupString gives it
    const char *characters;
    unsigned state;
    std::optional<KeyStroke> stroke;
  };
  // Narrowed once so that the cases can combine it with other uint8_t modifier bits.
  const uint8_t ctrl = key_modifier_ctrl;
  // Ctrl+C yields character 3 from the looked-up text. The keypad's Home key gives Key::home
  // without Num Lock, but '7' when Mod2Mask makes the lookup KP_7. Pause under Ctrl is looked up
  // as Break and becomes break_key, while Print under Alt, looked up as Sys_Req, stays
  // print_screen. Caps Lock with LockMask carries no modifier bit, and Hyper_L gives no stroke.
  const Case cases[] = {
      {XK_a, XK_a, "a", 0, KeyStroke{'a', Key::none, 0}},
      {XK_a, XK_A, "A", ShiftMask, KeyStroke{'A', Key::none, key_modifier_shift}},
      {XK_c, XK_c, "\x03", ControlMask, KeyStroke{3, Key::none, ctrl}},
      {XK_Escape, XK_Escape, "\x1b", Mod1Mask, KeyStroke{27, Key::none, key_modifier_alt}},
      {XK_Delete, XK_Delete, "\x7f", 0, KeyStroke{0, Key::delete_key, 0}},
      {XK_F1, XK_F1, "", 0, KeyStroke{0, Key::f1, 0}},
      {XK_F12, XK_F12, "", ControlMask, KeyStroke{0, Key::f12, ctrl}},
      {XK_Next, XK_Next, "", 0, KeyStroke{0, Key::page_down, 0}},
      // The keypad: its cursor keys without Num Lock, its digits with it.
      {XK_KP_Home, XK_KP_Home, "", 0, KeyStroke{0, Key::home, 0}},
      {XK_KP_Home, XK_KP_7, "7", Mod2Mask, KeyStroke{'7', Key::none, 0}},
      {XK_KP_Begin, XK_KP_Begin, "", 0, KeyStroke{0, Key::begin, 0}},
      {XK_Num_Lock, XK_Num_Lock, "", ControlMask, KeyStroke{0, Key::num_lock, ctrl}},
      {XK_Shift_L, XK_Shift_L, "", ShiftMask, KeyStroke{0, Key::shift, key_modifier_shift}},
      {XK_Super_R, XK_Super_R, "", 0, KeyStroke{0, Key::super, 0}},
      // The keys that act at once or never queue, from the key's first level.
      {XK_Pause, XK_Pause, "", 0, KeyStroke{0, Key::pause, 0}},
      {XK_Pause, XK_Break, "", ControlMask, KeyStroke{0, Key::break_key, ctrl}},
      {XK_Scroll_Lock, XK_Scroll_Lock, "", ControlMask | ShiftMask,
       KeyStroke{0, Key::scroll_lock, static_cast<uint8_t>(ctrl | key_modifier_shift)}},
      {XK_Caps_Lock, XK_Caps_Lock, "", LockMask, KeyStroke{0, Key::caps_lock, 0}},
      {XK_Print, XK_Sys_Req, "", Mod1Mask, KeyStroke{0, Key::print_screen, key_modifier_alt}},
      {XK_Menu, XK_Menu, "", 0, KeyStroke{0, Key::menu, 0}},
      {XK_Hyper_L, XK_Hyper_L, "", 0, std::nullopt},
  };
  for (const Case &c : cases) {
    const std::optional<KeyStroke> stroke = key_from_x_press(c.keysym, c.looked_up, c.characters, c.state);
    // Presence is compared first; the stroke's fields are compared only when both sides have one.
    ASSERT_EQ(stroke.has_value(), c.stroke.has_value()) << std::hex << c.keysym;
    if (!stroke) continue;
    EXPECT_EQ(stroke->character, c.stroke->character) << std::hex << c.keysym;
    EXPECT_EQ(stroke->key, c.stroke->key) << std::hex << c.keysym;
    EXPECT_EQ(stroke->modifiers, c.stroke->modifiers) << std::hex << c.keysym;
  }
}

} // namespace
