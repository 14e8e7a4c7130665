#pragma once

#include "platform/input/keyboard.h"

#include <optional>
#include <string_view>

// A key press as X reports it, in the layer's terms: `keysym` is the key's
// keysym at its first level, `looked_up` the keysym and `characters` the
// text that XLookupString gives for the press, `x_state` the modifier
// state. A press that gives characters is its first character; the keys
// that act at once or never queue (Pause, Break, the lock keys, Print
// Screen, Menu) come from their keysym; the others from the keysym looked
// up. Nothing for a key the layer does not know.
std::optional<KeyStroke> key_from_x_press(unsigned long keysym, unsigned long looked_up, std::string_view characters,
                                          unsigned x_state);

// Whether a held key repeats its presses: every key but those that act at
// once or never queue, whose repeats would end a pause as soon as it began.
bool key_repeats(Key key);

// freeglut's key callbacks in the layer's terms, for a window whose keys
// cannot come from X directly.
KeyStroke key_from_glut_character(unsigned char character, int glut_modifiers);
// Nothing for a key code the layer does not know.
std::optional<KeyStroke> key_from_glut_special(int glut_key, int glut_modifiers);
