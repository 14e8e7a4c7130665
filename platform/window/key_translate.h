#pragma once

#include "platform/keyboard.h"

#include <optional>

// freeglut's key callbacks in the layer's terms.
KeyStroke key_from_glut_character(unsigned char character, int glut_modifiers);
// Nothing for a key code the layer does not know.
std::optional<KeyStroke> key_from_glut_special(int glut_key, int glut_modifiers);
