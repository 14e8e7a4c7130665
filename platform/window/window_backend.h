#pragma once

#include "platform/backend.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

// The backend of the real tool: the system's clock and sleeping, dialog
// windows for the boxes, real processes for shell commands, and the words
// through which the program thread, the pacing thread and the window (on
// the main thread) meet.
class WindowBackend : public Backend {
public:
  uint64_t clock_ms() override;
  void sleep_ms(uint32_t ms) override;
  void sleep_interruptible_ms(uint32_t ms) override;
  void shutdown_begun() override;
  bool error_box(const std::string &caption, const std::string &text) override;
  void critical_box(const std::string &caption, const std::string &text) override;
  [[noreturn]] void program_thread_stopped() override;
  void title_changed() override { title_changed_ = true; }
  void frame_wanted() override { frame_wanted_ = true; }
  uint32_t find_window(std::string_view title) override;
  uint32_t window_handle() override;
  void shell_command(const TextValue &command) override;

  // Whether the program thread has stopped for good.
  bool program_stopped() const { return program_stopped_; }
  // Each true once after the title changed, after a frame was asked for.
  bool take_title_changed() { return title_changed_.exchange(false); }
  bool take_frame_wanted() { return frame_wanted_.exchange(false); }
  // The window's close button was pressed.
  void close_request() { close_requested_ = true; }
  bool close_requested() const { return close_requested_; }

  // The window as it stands: its handle (0: none) and the title it shows.
  void window_shown(uint32_t handle, std::string title);

private:
  std::atomic<bool> program_stopped_{false};
  std::atomic<bool> title_changed_{false};
  std::atomic<bool> frame_wanted_{false};
  std::atomic<bool> close_requested_{false};

  std::mutex ending_lock_;
  std::condition_variable ending_wake_;
  bool ending_ = false;

  std::mutex window_lock_;
  uint32_t handle_ = 0;
  std::string shown_title_;
};
