#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Thrown on the program thread when it stops for good, so a test can unwind it.
struct ProgramStopped {};

// The backend of the tests: no window, a virtual clock on which waits cost no
// real time, scripted events and box answers, and a record of what happened.
class HeadlessBackend : public Backend {
public:
  struct Box {
    std::string caption;
    std::string text;
    bool critical = false;
    bool answer = true;
  };

  uint64_t clock_ms() override { return now_ms_; }
  void sleep_ms(uint32_t ms) override;
  bool error_box(const std::string &caption, const std::string &text) override;
  void critical_box(const std::string &caption, const std::string &text) override;
  [[noreturn]] void program_thread_stopped() override;
  void title_changed() override { ++title_changes; }
  void frame_wanted() override { ++frames_wanted; }
  uint32_t find_window(std::string_view title) override;
  uint32_t window_handle() override { return window_exists ? 1 : 0; }
  void shell_command(const TextValue &command) override;

  // Runs `event` once the virtual clock has reached `at_ms`.
  void at(uint64_t at_ms, std::function<void()> event);

  // Script and record.
  std::deque<bool> box_answers; // answered in order; Yes once they run out
  std::vector<Box> boxes;
  std::vector<std::string> shell_commands;
  bool window_exists = true;
  int title_changes = 0;
  int frames_wanted = 0;

private:
  void run_due_events();

  uint64_t now_ms_ = 0;
  std::multimap<uint64_t, std::function<void()>> events_;
};
