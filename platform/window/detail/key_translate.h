#pragma once

#include "platform/input/keyboard.h"

#include <optional>

// freeglut's key callbacks in the layer's terms.
KeyStroke key_from_glut_character(unsigned char character, int glut_modifiers);
// Nothing for a key code the layer does not know.
std::optional<KeyStroke> key_from_glut_special(int glut_key, int glut_modifiers);

// The keys freeglut drops on X (Pause, Break, the lock keys, Print Screen,
// Menu), from the key's keysym at its first level and the X modifier state
// of the press; nothing for every key that freeglut reports itself.
std::optional<KeyStroke> key_from_x_keysym(unsigned long keysym, unsigned x_state);
