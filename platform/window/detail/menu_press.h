#pragma once

#include <cstdint>

// Which item of the menu bar the mouse highlights: the item the button is
// held on, and the last one lit for at least `minimum_ms` after it lit and
// until the program's poll has reported it, so that a quick click is not
// lost between two polls, however long a pass takes. Positions are bar
// positions, -1 for none.
class MenuPress {
public:
  static constexpr uint64_t minimum_ms = 300;

  void press(int32_t position, uint64_t now_ms);
  // The pointer moved while the button may be held.
  void move(int32_t position, uint64_t now_ms);
  void release();

  // The item to show highlighted now; `seen` is the position that a poll has
  // reported highlighted, -1 for none.
  int32_t lit(uint64_t now_ms, int32_t seen);
  // Whether the highlight outlasts the button and so waits for time to pass
  // and for a poll to see it.
  bool lingers() const { return lit_ >= 0 && !(held_ && under_ == lit_); }

private:
  void light(int32_t position, uint64_t now_ms);

  bool held_ = false;
  int32_t under_ = -1;
  int32_t lit_ = -1;
  uint64_t lit_since_ms_ = 0;
};
