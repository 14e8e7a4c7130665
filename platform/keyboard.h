#pragma once

#include "platform/text.h"

// The queue of keys between the window's key handler and key_poll.
struct KeyQueue {};

// Takes one key from the queue: empty, one byte, or 0 and a scan code.
TextValue key_poll();
