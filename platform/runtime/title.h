#pragma once

#include "platform/text/text.h"

// Sets the window's title, now or when the window is created.
void window_title_set(const TextValue &title);
