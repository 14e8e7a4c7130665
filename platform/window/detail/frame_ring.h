#pragma once

#include "platform/page/detail/frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The hand-over of frames from the pacing thread to the display callback: a
// ring of three slots, each free, being built, ready or on screen, stamped
// with the number of the frame it holds. A slot's pixels are written only
// while it is being built and read only while it is on screen, so the lock
// guards the states alone and neither side waits for the other's copying.
class FrameRing {
public:
  static constexpr size_t slot_count = 3;
  enum class SlotState : uint8_t { free, building, ready, on_screen };

  // Pacing thread: the frame to build into, a free slot or else the oldest
  // ready one, which a newer frame is about to replace anyway.
  Frame &build_begin();
  // Pacing thread: the frame built becomes ready under the next number.
  void build_end();

  // Display: whether a ready frame is newer than the one on screen.
  bool newer_ready() const;
  // Display: the newest ready frame goes on screen and every older slot is
  // freed; nullptr when there is nothing newer. The frame stays unchanged
  // until the next call.
  const Frame *show_newest();
  // The number of the frame on screen, 0 before the first.
  uint64_t on_screen_number() const;

private:
  struct Slot {
    Frame frame;
    SlotState state = SlotState::free;
    uint64_t number = 0;
  };

  mutable std::mutex lock_;
  std::array<Slot, slot_count> slots_;
  size_t building_ = slot_count;
  uint64_t next_number_ = 1;
  uint64_t on_screen_number_ = 0;
};
