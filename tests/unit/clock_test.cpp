#include "platform/input/clock.h"

#include "platform/input/keyboard.h"
#include "support/fresh_layer.h"

#include <cmath>

namespace {

class Delay : public FreshLayer {};

TEST_F(Delay, WaitsTheRoundedTimeOnTheVirtualClock) {
  struct Case {
    double seconds;
    uint64_t waited_ms;
  };
  for (const Case &c : {Case{0, 1}, Case{0.0004, 1}, Case{0.005, 5}, Case{0.009, 9}, Case{0.0095, 10}, Case{0.1, 100},
                        Case{1.0, 1000}, Case{12.3456, 12346}}) {
    const uint64_t start = backend->clock_ms();
    delay_seconds(c.seconds);
    EXPECT_EQ(backend->clock_ms() - start, c.waited_ms) << c.seconds;
    EXPECT_EQ(words().pending_error, 0);
  }
}

TEST_F(Delay, ChecksAfterEveryNineMilliseconds) {
  // A pause asked for during a slice is answered at the end of that slice.
  backend->key_at(20, {0, Key::pause, 0});
  backend->key_at(500, {'k', Key::none, 0});
  delay_seconds(0.1);
  // Held from the check at 27 ms to the first check after the key; the time
  // held counts towards the wait, so only the last 1 ms sleep follows.
  EXPECT_EQ(backend->clock_ms(), 508u);
  EXPECT_EQ(words().suspend_flag, 0);
  EXPECT_TRUE(key_poll().empty());
}

TEST_F(Delay, OutOfRangeRaisesFiveAndDoesNotWait) {
  for (const double seconds : {-0.001, 2147483.648, -1e300, 1e300, std::nan("")}) {
    words().pending_error = 0;
    delay_seconds(seconds);
    EXPECT_EQ(words().pending_error, 5) << seconds;
  }
  EXPECT_EQ(backend->clock_ms(), 0u);
}

TEST_F(Delay, ReturnsAtOnceWhileAnErrorIsPending) {
  runtime_error_raise(53);
  delay_seconds(1.0);
  EXPECT_EQ(backend->clock_ms(), 0u);
}

TEST_F(Delay, ClockRunningBackwardsKeepsWhatWasCounted) {
  // The slice during which the clock jumps back counts nothing; the 45 ms
  // counted before it still count, so the wait is one slice longer.
  backend->at(50, [this] { backend->clock_jump(-40); });
  delay_seconds(0.1);
  EXPECT_EQ(backend->clock_ms() + 40, 109u);
}

} // namespace
