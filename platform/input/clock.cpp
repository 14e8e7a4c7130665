#include "platform/input/clock.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double longest_wait_seconds = 2147483.647;
constexpr int64_t slice_ms = 9;

} // namespace

void delay_seconds(double seconds) {
  if (error_pending()) return;
  Layer &l = layer();
  if (!(seconds >= 0 && seconds <= longest_wait_seconds)) {
    runtime_error_raise(error_illegal_function_call);
    return;
  }
  const auto total_ms = static_cast<int64_t>(std::llround(seconds * 1000));
  int64_t counted_ms = 0;
  uint64_t last = l.backend->clock_ms();
  const auto count = [&] {
    const uint64_t now = l.backend->clock_ms();
    // A clock that runs backwards adds nothing; what was counted still counts.
    if (now > last) counted_ms += static_cast<int64_t>(now - last);
    last = now;
  };
  if (l.backend->waits_wake_on_change()) {
    // One wait for the whole time, which a pause, a stop or the shutdown
    // cuts short at once: the check answers it, and what remains is waited.
    const auto event_up = [&] { return l.words.event_flag != 0; };
    do {
      l.backend->wait_for(event_up, 0, static_cast<uint32_t>(std::max<int64_t>(total_ms - counted_ms, 1)));
      statement_end(0);
      count();
    } while (counted_ms < total_ms);
    return;
  }
  while (total_ms - counted_ms > slice_ms) {
    l.backend->sleep_ms(slice_ms);
    statement_check(0);
    count();
  }
  l.backend->sleep_ms(static_cast<uint32_t>(std::max<int64_t>(total_ms - counted_ms, 1)));
}
