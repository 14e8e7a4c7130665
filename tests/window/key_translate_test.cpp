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
  const KeyStroke escape = key_from_glut_character(27, GLUT_ACTIVE_ALT | GLUT_ACTIVE_SHIFT);
  EXPECT_EQ(escape.character, 27);
  EXPECT_EQ(escape.modifiers, key_modifier_alt | key_modifier_shift);
  const KeyStroke del = key_from_glut_character(127, GLUT_ACTIVE_CTRL);
  EXPECT_EQ(del.key, Key::delete_key);
  EXPECT_EQ(del.modifiers, key_modifier_ctrl);
}

TEST(KeyTranslate, SpecialKeys) {
  struct Case {
    int glut;
    Key key;
  };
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
  EXPECT_FALSE(key_from_glut_special(0x7F, 0).has_value());
}

TEST(KeyTranslate, KeysThatFreeglutDropsComeFromX) {
  struct Case {
    unsigned long keysym;
    unsigned state;
    std::optional<Key> key; // nothing: a key freeglut reports itself
    uint8_t modifiers;
  };
  for (const Case &c :
       {Case{XK_Pause, 0, Key::pause, 0}, Case{XK_Pause, ControlMask, Key::break_key, key_modifier_ctrl},
        Case{XK_Break, ControlMask, Key::break_key, key_modifier_ctrl},
        Case{XK_Scroll_Lock, ControlMask | ShiftMask, Key::scroll_lock, key_modifier_ctrl | key_modifier_shift},
        Case{XK_Caps_Lock, LockMask, Key::caps_lock, 0}, Case{XK_Shift_Lock, 0, Key::caps_lock, 0},
        Case{XK_Print, Mod1Mask, Key::print_screen, key_modifier_alt}, Case{XK_Sys_Req, 0, Key::print_screen, 0},
        Case{XK_Menu, 0, Key::menu, 0}, Case{XK_a, 0, std::nullopt, 0}, Case{XK_Num_Lock, ControlMask, std::nullopt, 0},
        Case{XK_F1, 0, std::nullopt, 0}, Case{XK_Escape, 0, std::nullopt, 0}}) {
    const std::optional<KeyStroke> stroke = key_from_x_keysym(c.keysym, c.state);
    ASSERT_EQ(stroke.has_value(), c.key.has_value()) << std::hex << c.keysym;
    if (!stroke) continue;
    EXPECT_EQ(stroke->key, *c.key) << std::hex << c.keysym;
    EXPECT_EQ(stroke->character, 0);
    EXPECT_EQ(stroke->modifiers, c.modifiers) << std::hex << c.keysym;
  }
}

} // namespace
