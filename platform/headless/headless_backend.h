#pragma once

#include "platform/input/keyboard.h"
#include "platform/runtime/detail/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Thrown on the program thread when it stops for good, so a test can unwind it.
struct ProgramStopped {};

// The backend of the tests: no window, a virtual clock on which waits cost no
// real time, scripted events, keys and box answers, and a record of what
// happened. It also does the pacing thread's part of the shutdown, on the
// virtual clock: once a stop is asked for, the window's close button is
// pressed or the time limit has passed, the program thread is told to stop
// and stops at its next check.
class HeadlessBackend : public Backend {
public:
  struct Box {
    std::string caption;
    std::string text;
    bool critical = false;
    bool answer = true;
  };

  uint64_t clock_ms() override { return now_ms_ + static_cast<uint64_t>(clock_skew_ms_); }
  void sleep_ms(uint32_t ms) override;
  void wait_for(const std::function<bool()> &ready, uint32_t step_ms, uint32_t limit_ms) override;
  bool waits_wake_on_change() const override { return false; }
  void words_changed() override {}
  void sleep_interruptible_ms(uint32_t ms) override;
  void shutdown_begun() override { shutdown_began_ms = now_ms_; }
  bool error_box(const std::string &caption, const std::string &text) override;
  void critical_box(const std::string &caption, const std::string &text) override;
  [[noreturn]] void program_thread_stopped() override;
  void title_changed() override { ++title_changes; }
  void menu_changed() override {}
  void frame_wanted() override { ++frames_wanted; }
  uint32_t find_window(std::string_view title) override;
  uint32_t window_handle() override { return window_exists ? 1 : 0; }
  void shell_command(const TextValue &command) override;

  // Runs `event` once the virtual clock has reached `at_ms`.
  void at(uint64_t at_ms, std::function<void()> event);
  // A key press, and the window's close button, at a virtual time.
  void key_at(uint64_t at_ms, KeyStroke press);
  void close_button_at(uint64_t at_ms);
  // The item at `position` on the window's menu bar becomes highlighted, and
  // stays so until another is or until it is un-highlighted; a highlight
  // scripted before the bar is attached shows once it is.
  void highlight_at(uint64_t at_ms, int32_t position);
  void unhighlight_at(uint64_t at_ms) { highlight_at(at_ms, -1); }
  // Moves the clock that clock_ms reports, not the time line of events.
  void clock_jump(int64_t delta_ms) { clock_skew_ms_ += delta_ms; }

  // Runs `routine` as the program thread until it stops, then ends as the
  // tool's shutdown does: every file closed, and `exit_code` the code with
  // which the tool's process would end.
  void run_program(const std::function<void()> &routine);

  // Script and record.
  std::deque<bool> box_answers;            // answered in order; Yes once they run out
  std::function<void(const Box &)> on_box; // called as each box is shown, a critical one too
  std::vector<Box> boxes;
  std::vector<std::string> shell_commands;
  bool window_exists = true;
  int title_changes = 0;
  int frames_wanted = 0;
  uint64_t time_limit_ms = 3'600'000; // virtual; then the shutdown begins
  std::optional<uint64_t> shutdown_began_ms;
  std::optional<int> exit_code;

private:
  void run_due_events();
  void pace();

  uint64_t now_ms_ = 0;
  int64_t clock_skew_ms_ = 0;
  bool close_requested_ = false;
  std::multimap<uint64_t, std::function<void()>> events_;
};
