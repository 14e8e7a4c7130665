#pragma once

#include "platform/text/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

// One queued key: a character code, or 0 and the PC scan code of an
// extended key.
struct KeyEntry {
  uint8_t character = 0;
  uint8_t scan_code = 0;
};

// The queue of keys between the window's key handler (main thread) and
// key_poll (program thread). Presses beyond its capacity are lost.
class KeyQueue {
public:
  static constexpr size_t capacity = 15;

  // False when the queue was full and the key is lost.
  bool push(KeyEntry entry);
  std::optional<KeyEntry> pop();
  bool empty() const;

private:
  mutable std::mutex lock_;
  std::array<KeyEntry, capacity> entries_{};
  size_t first_ = 0;
  size_t count_ = 0;
};

// The keys other than characters, as the window reports them.
enum class Key : uint8_t {
  none,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  home,
  up,
  page_up,
  left,
  begin,
  right,
  end,
  down,
  page_down,
  insert,
  delete_key,
  // Modifier and lock keys: never queued.
  shift,
  ctrl,
  alt,
  super,
  caps_lock,
  num_lock,
  scroll_lock,
  // Keys without a character or scan code: they end a pause, nothing more.
  print_screen,
  menu,
  // Pause and Break act at once and are never queued.
  pause,
  break_key,
};

inline constexpr uint8_t key_modifier_shift = 1;
inline constexpr uint8_t key_modifier_ctrl = 2;
inline constexpr uint8_t key_modifier_alt = 4;

// One key press: a character (key == Key::none) or another key, with the
// modifiers held at the time.
struct KeyStroke {
  uint8_t character = 0;
  Key key = Key::none;
  uint8_t modifiers = 0;
};

// The PC scan code of an extended key; 0 for keys that are never queued.
uint8_t key_scan_code(Key key);

// The key handler of both backends: pause, Break, and the queue.
void key_press(const KeyStroke &press);

// Takes one key from the queue: empty, one byte, or 0 and a scan code.
TextValue key_poll();
