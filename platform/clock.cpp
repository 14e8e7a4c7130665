/*
 * Sleeps for a number of seconds in short slices, running the statement check between them, and
 * counts the time passed by the backend clock rather than by the sleeps asked for.
 */
#include "platform/clock.h"

#include "platform/layer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double longest_wait_seconds = 2147483.647;
constexpr int64_t slice_ms = 9;

} // namespace

void delay_seconds(double seconds) {
  Layer &l = layer();
  if (l.words.pending_error != 0) return;
  // Written as a negated range test so that NaN, for which every comparison is false, is rejected
  // too.
  if (!(seconds >= 0 && seconds <= longest_wait_seconds)) {
    runtime_error_raise(5);
    return;
  }
  const auto total_ms = static_cast<int64_t>(std::llround(seconds * 1000));
  int64_t counted_ms = 0;
  uint64_t last = l.backend->clock_ms();
  while (total_ms - counted_ms > slice_ms) {
    l.backend->sleep_ms(slice_ms);
    statement_check(0);
    const uint64_t now = l.backend->clock_ms();
    // A clock that runs backwards adds nothing; what was counted still counts.
    if (now > last) counted_ms += static_cast<int64_t>(now - last);
    last = now;
  }
  // What remains here is at most 9 ms, and at least 1 ms is slept even when the clock has already
  // passed the total.
  l.backend->sleep_ms(static_cast<uint32_t>(std::max<int64_t>(total_ms - counted_ms, 1)));
}
