/*
 * Turns key presses into queue entries or pause and stop flags, and lets the program thread take
 * queued keys. KeyQueue is a fixed ring under one mutex, shared by key_press on the window's
 * thread and key_poll on the program thread.
 */
#include "platform/input/keyboard.h"

#include "platform/runtime/detail/layer.h"

#include <string>

bool KeyQueue::push(KeyEntry entry) {
  std::lock_guard<std::mutex> guard(lock_);
  if (count_ == capacity) return false;
  // The slot after the last entry wraps round: with capacity 15, first 14 and count 3, the new
  // entry goes to slot 2.
  entries_[(first_ + count_) % capacity] = entry;
  ++count_;
  return true;
}

std::optional<KeyEntry> KeyQueue::pop() {
  std::lock_guard<std::mutex> guard(lock_);
  if (count_ == 0) return std::nullopt;
  const KeyEntry entry = entries_[first_];
  first_ = (first_ + 1) % capacity;
  --count_;
  return entry;
}

bool KeyQueue::empty() const {
  std::lock_guard<std::mutex> guard(lock_);
  return count_ == 0;
}

uint8_t key_scan_code(Key key) {
  switch (key) {
  case Key::f1:
    return 59;
  case Key::f2:
    return 60;
  case Key::f3:
    return 61;
  case Key::f4:
    return 62;
  case Key::f5:
    return 63;
  case Key::f6:
    return 64;
  case Key::f7:
    return 65;
  case Key::f8:
    return 66;
  case Key::f9:
    return 67;
  case Key::f10:
    return 68;
  case Key::f11:
    return 133;
  case Key::f12:
    return 134;
  case Key::home:
    return 71;
  case Key::up:
    return 72;
  case Key::page_up:
    return 73;
  case Key::left:
    return 75;
  case Key::begin:
    return 76;
  case Key::right:
    return 77;
  case Key::end:
    return 79;
  case Key::down:
    return 80;
  case Key::page_down:
    return 81;
  case Key::insert:
    return 82;
  case Key::delete_key:
    return 83;
  default:
    return 0;
  }
}

namespace {

// Acts on one key press; false when it changed nothing that a wait may be looking at.
bool key_act(const KeyStroke &press) {
  ErrorWords &words = layer().words;
  const bool ctrl = (press.modifiers & key_modifier_ctrl) != 0;
  // Break, or Ctrl with Scroll Lock, sets the stop flag before anything else is looked at, even
  // during a pause.
  if (press.key == Key::break_key || (ctrl && press.key == Key::scroll_lock)) {
    words.stop_flag = 1;
    return true;
  }
  if (words.suspend_flag != 0) {
    // Any press ends a pause, and is used up by it.
    words.suspend_flag = 0;
    return true;
  }
  if (press.key == Key::pause || (ctrl && press.key == Key::num_lock)) {
    // Pause also raises the event flag so that a wait watching it wakes at once.
    words.suspend_flag = 1;
    words.event_flag = 1;
    return true;
  }
  if (press.key == Key::none) {
    constexpr uint8_t escape = 27;
    if (press.character == escape && (press.modifiers & key_modifier_alt) != 0) return false;
    // A full queue returns false, so key_press reports no change.
    return layer().keys.push({press.character, 0});
  }
  const uint8_t scan_code = key_scan_code(press.key);
  return scan_code != 0 && layer().keys.push({0, scan_code});
}

} // namespace

void key_press(const KeyStroke &press) {
  if (key_act(press)) layer().backend->words_changed();
}

TextValue key_poll() {
  if (error_pending()) return {};
  Layer &l = layer();
  // A zero sleep gives the backend its turn before the queue is read; the headless one then runs
  // the events now due.
  l.backend->sleep_ms(0);
  const std::optional<KeyEntry> entry = l.keys.pop();
  if (!entry) return {};
  std::string bytes(1, static_cast<char>(entry->character));
  // An extended key becomes two bytes, 0 and its scan code; Up, for example, gives 0 and 72.
  if (entry->character == 0 && entry->scan_code != 0) bytes.push_back(static_cast<char>(entry->scan_code));
  return TextValue(std::move(bytes));
}
