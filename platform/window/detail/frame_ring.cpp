/*
 * Hands frames from the builder to the display through three slots. The builder claims a free
 * slot, or else recycles the oldest ready one, and stamps it with a rising number. The display
 * takes the newest ready slot, frees every other ready or on-screen slot, and records its number.
 * Every state change happens under one lock; pixel copying happens outside it.
 */
#include "platform/window/detail/frame_ring.h"

Frame &FrameRing::build_begin() {
  std::lock_guard<std::mutex> guard(lock_);
  size_t chosen = slot_count;
  for (size_t i = 0; i < slot_count; ++i) {
    const Slot &slot = slots_[i];
    if (slot.state == SlotState::free) {
      chosen = i;
      break;
    }
    // Ready slots stay candidates only until a free one turns up, and among them the lowest number
    // wins. Example: ready slots numbered 4 and 5 with no free slot picks 4.
    if (slot.state == SlotState::ready && (chosen == slot_count || slot.number < slots_[chosen].number)) chosen = i;
  }
  // With one slot on screen and none being built, one of the other two is
  // free or ready.
  slots_[chosen].state = SlotState::building;
  building_ = chosen;
  return slots_[chosen].frame;
}

void FrameRing::build_end() {
  std::lock_guard<std::mutex> guard(lock_);
  Slot &slot = slots_[building_];
  slot.state = SlotState::ready;
  slot.number = next_number_++;
  building_ = slot_count;
}

bool FrameRing::newer_ready() const {
  std::lock_guard<std::mutex> guard(lock_);
  for (const Slot &slot : slots_)
    if (slot.state == SlotState::ready && slot.number > on_screen_number_) return true;
  return false;
}

const Frame *FrameRing::show_newest() {
  std::lock_guard<std::mutex> guard(lock_);
  Slot *newest = nullptr;
  for (Slot &slot : slots_)
    if (slot.state == SlotState::ready && (newest == nullptr || slot.number > newest->number)) newest = &slot;
  if (newest == nullptr) return nullptr;
  for (Slot &slot : slots_)
    if (&slot != newest && (slot.state == SlotState::on_screen || slot.state == SlotState::ready))
      slot.state = SlotState::free;
  newest->state = SlotState::on_screen;
  on_screen_number_ = newest->number;
  return &newest->frame;
}

uint64_t FrameRing::on_screen_number() const {
  std::lock_guard<std::mutex> guard(lock_);
  return on_screen_number_;
}
