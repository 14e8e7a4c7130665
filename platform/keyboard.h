#pragma once

// The queue of keys between the window's key handler and key_poll.
struct KeyQueue {};
