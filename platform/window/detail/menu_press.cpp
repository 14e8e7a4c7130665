/*
 * Keeps which bar item shows highlighted: a press, or a move while the button is held, lights the
 * item under the pointer, and a release leaves that item lit until lit drops it.
 */
#include "platform/window/detail/menu_press.h"

void MenuPress::light(int32_t position, uint64_t now_ms) {
  under_ = position;
  if (position < 0 || position == lit_) return;
  lit_ = position;
  lit_since_ms_ = now_ms;
}

void MenuPress::press(int32_t position, uint64_t now_ms) {
  held_ = true;
  light(position, now_ms);
}

void MenuPress::move(int32_t position, uint64_t now_ms) {
  if (held_) light(position, now_ms);
}

void MenuPress::release() {
  held_ = false;
  under_ = -1;
}

int32_t MenuPress::lit(uint64_t now_ms, int32_t seen) {
  if (lit_ < 0 || (held_ && under_ == lit_)) return lit_;
  // An item lit at 1000 and reported by a poll stays lit until a call at 1300 or later, and is
  // then dropped.
  if (now_ms - lit_since_ms_ >= minimum_ms && seen == lit_) lit_ = -1;
  return lit_;
}
