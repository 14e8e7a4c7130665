/*
 * Checks the keyboard layer on a FreshLayer fixture. key_press feeds in a KeyStroke made of a
 * character, a Key and modifier bits, and key_poll takes the oldest queued entry out as text. The
 * flags the presses set are read through words(). The tests cover what each stroke queues, that
 * the queue keeps order and holds fifteen entries, that a pending error stops polling, and how
 * pause and break strokes set suspend_flag, event_flag and stop_flag instead of queueing.
 */
#include "platform/input/keyboard.h"

#include "support/fresh_layer.h"

#include <string>

namespace {

class Keyboard : public FreshLayer {
protected:
  // Presses once and takes a single entry, so a stroke that queues nothing comes back as an empty
  // string and a two-byte code comes back whole.
  std::string press_and_poll(KeyStroke press) {
    key_press(press);
    return std::string(key_poll().view());
  }
};

TEST_F(Keyboard, WhatEachKeyQueues) {
  struct Case {
    KeyStroke press;
    std::string queued; // empty: nothing queued
  };
  using namespace std::string_literals;
  // Printable characters and Escape queue their own byte, and special keys queue a zero byte
  // followed by a code byte. The s suffix keeps the leading zero, which a plain literal would end
  // at. Escape with Alt, and the modifier and lock keys, queue nothing.
  const Case cases[] = {
      {{'a', Key::none, 0}, "a"},
      {{'A', Key::none, key_modifier_shift}, "A"},
      {{0, Key::none, 0}, "\0"s},
      {{27, Key::none, 0}, "\x1b"},
      {{27, Key::none, key_modifier_shift}, "\x1b"},
      {{27, Key::none, key_modifier_ctrl}, "\x1b"},
      {{27, Key::none, key_modifier_alt}, ""},
      {{0, Key::f1, 0}, "\0\x3b"s},
      {{0, Key::f10, 0}, "\0\x44"s},
      {{0, Key::f11, 0}, "\0\x85"s},
      {{0, Key::f12, key_modifier_ctrl}, "\0\x86"s},
      {{0, Key::home, 0}, "\0\x47"s},
      {{0, Key::up, 0}, "\0\x48"s},
      {{0, Key::page_up, 0}, "\0\x49"s},
      {{0, Key::left, 0}, "\0\x4b"s},
      {{0, Key::right, 0}, "\0\x4d"s},
      {{0, Key::end, 0}, "\0\x4f"s},
      {{0, Key::down, 0}, "\0\x50"s},
      {{0, Key::page_down, 0}, "\0\x51"s},
      {{0, Key::insert, 0}, "\0\x52"s},
      {{0, Key::delete_key, 0}, "\0\x53"s},
      {{0, Key::shift, key_modifier_shift}, ""},
      {{0, Key::ctrl, key_modifier_ctrl}, ""},
      {{0, Key::alt, key_modifier_alt}, ""},
      {{0, Key::super, 0}, ""},
      {{0, Key::caps_lock, 0}, ""},
      {{0, Key::num_lock, 0}, ""},
      {{0, Key::scroll_lock, 0}, ""},
      {{0, Key::print_screen, 0}, ""},
      {{0, Key::menu, 0}, ""},
  };
  for (const Case &c : cases) {
    // The character and key are printed as ints to identify the failing case, and the poll that
    // follows proves each press queued at most one entry.
    EXPECT_EQ(press_and_poll(c.press), c.queued) << int(c.press.character) << " key " << int(c.press.key);
    EXPECT_TRUE(key_poll().empty());
  }
}

TEST_F(Keyboard, QueueKeepsOrderAndLosesPressesBeyondFifteen) {
  // Seventeen presses, 'a' to 'q': only the first fifteen are kept, and the last two are dropped
  // rather than pushing out older ones.
  for (char c = 'a'; c < 'a' + 17; ++c) key_press({static_cast<uint8_t>(c), Key::none, 0});
  std::string taken;
  // An empty entry marks the end of the queue.
  for (TextValue key = key_poll(); !key.empty(); key = key_poll()) taken.append(key.view());
  EXPECT_EQ(taken, "abcdefghijklmno");
}

TEST_F(Keyboard, PollGivesNothingAndTakesNothingWhileAnErrorIsPending) {
  key_press({'x', Key::none, 0});
  // While the error is pending the poll returns nothing and leaves 'x' queued, and clearing
  // pending_error by hand lets the next poll take it.
  runtime_error_raise(53);
  EXPECT_TRUE(key_poll().empty());
  words().pending_error = 0;
  EXPECT_EQ(key_poll().view(), "x");
}

TEST_F(Keyboard, PauseHoldsUntilTheNextPressWhichIsNotQueued) {
  // Ctrl+Num Lock and Pause both set suspend_flag and event_flag. event_flag is cleared by hand so
  // the next round sees it set afresh. 'q' only clears suspend_flag and is dropped, while 'r'
  // after it is queued.
  for (const KeyStroke pause : {KeyStroke{0, Key::num_lock, key_modifier_ctrl}, KeyStroke{0, Key::pause, 0}}) {
    key_press(pause);
    EXPECT_EQ(words().suspend_flag, 1);
    EXPECT_EQ(words().event_flag, 1);
    words().event_flag = 0;
    key_press({'q', Key::none, 0});
    EXPECT_EQ(words().suspend_flag, 0);
    EXPECT_TRUE(key_poll().empty());
    key_press({'r', Key::none, 0});
    EXPECT_EQ(key_poll().view(), "r");
  }
}

TEST_F(Keyboard, ALockKeyOrAKeyWithoutACodeEndsAPause) {
  // Each of these keys ends a pause and none of them queues anything, so the queue is still empty
  // after all six rounds.
  for (const Key key : {Key::caps_lock, Key::scroll_lock, Key::num_lock, Key::print_screen, Key::menu, Key::shift}) {
    key_press({0, Key::pause, 0});
    key_press({0, key, 0});
    EXPECT_EQ(words().suspend_flag, 0) << int(key);
  }
  EXPECT_TRUE(key_poll().empty());
}

TEST_F(Keyboard, BreakAsksForTheEndAndIsNotQueued) {
  // Break and Ctrl+Scroll Lock both set stop_flag and queue nothing, and stop_flag is cleared
  // first so that each stroke is judged on its own.
  for (const KeyStroke brk : {KeyStroke{0, Key::break_key, 0}, KeyStroke{0, Key::scroll_lock, key_modifier_ctrl}}) {
    words().stop_flag = 0;
    key_press(brk);
    EXPECT_EQ(words().stop_flag, 1);
    EXPECT_TRUE(key_poll().empty());
  }
}

TEST_F(Keyboard, BreakStillStopsDuringAPause) {
  // Break is not taken as the press that merely ends the pause: it still sets stop_flag.
  key_press({0, Key::pause, 0});
  key_press({0, Key::break_key, 0});
  EXPECT_EQ(words().stop_flag, 1);
}

} // namespace
