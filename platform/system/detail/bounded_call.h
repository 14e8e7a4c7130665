#pragma once

#include <chrono>
#include <functional>

// Calls that may block for good (GIO opening a FIFO where it expects its
// settings, say), run one at a time on a thread of their own so that the
// caller waits only for a bounded time.

// Whether the caller still waits for the call: false once it has given up.
using StillWanted = std::function<bool()>;

// Runs `call` on the bounded-call thread and waits until it has returned,
// `limit` has passed or the tool is ending (process_end_waited). False when
// the wait gave up: the call then goes on, or starts later, with
// `still_wanted` false, and should start nothing more. The call owns what it
// captures, as it may outlive the caller.
bool bounded_call(std::chrono::milliseconds limit, std::function<void(const StillWanted &still_wanted)> call);
