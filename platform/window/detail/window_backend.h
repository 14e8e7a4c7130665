#pragma once

#include "platform/runtime/detail/backend.h"

#include <atomic>
#include <mutex>
#include <string>

// The backend of the real tool: the system's clock and sleeping, dialog
// windows for the boxes, real processes for shell commands, and the words
// through which the program thread, the pacing thread and the window (on
// the main thread) meet. No thread polls them: the program thread and the
// pacing thread sleep on one futex until a word they look at changes,
// and the main thread sleeps in poll() until its wake-up descriptor or the
// X connection is readable.
class WindowBackend : public Backend {
public:
  WindowBackend();
  ~WindowBackend() override;
  WindowBackend(const WindowBackend &) = delete;
  WindowBackend &operator=(const WindowBackend &) = delete;

  uint64_t clock_ms() override;
  void sleep_ms(uint32_t ms) override;
  void wait_for(const std::function<bool()> &ready, uint32_t step_ms, uint32_t limit_ms) override;
  bool waits_wake_on_change() const override { return true; }
  void words_changed() override;
  void sleep_interruptible_ms(uint32_t ms) override;
  void shutdown_begun() override;
  bool error_box(const std::string &caption, const std::string &text) override;
  void critical_box(const std::string &caption, const std::string &text) override;
  [[noreturn]] void program_thread_stopped() override;
  void title_changed() override;
  void menu_changed() override { window_wake(); }
  void frame_wanted() override;
  uint32_t find_window(std::string_view title) override;
  uint32_t window_handle() override;
  void shell_command(const TextValue &command) override;

  // Whether the program thread has stopped for good.
  bool program_stopped() const { return program_stopped_; }
  // Whether the program thread waits for a box to be answered or for a
  // program that a shell command started: the end waits for that too.
  bool program_waits_for_user() const { return user_waits_ > 0; }
  // Each true once after the title changed, after a frame was asked for.
  bool take_title_changed() { return title_changed_.exchange(false); }
  bool take_frame_wanted() { return frame_wanted_.exchange(false); }
  // The window's close button was pressed.
  void close_request();
  bool close_requested() const { return close_requested_; }

  // The X server went away: the tool ends as after the close button, with
  // the exit code of a display that cannot be had.
  void display_lost();
  // The connection to the X server that the tool keeps open and never uses,
  // so that the end can tell whether the server is still there.
  void display_kept(int connection) { display_connection_ = connection; }
  // 0, or 1 when the X server is gone.
  int exit_code() const;

  // The window as it stands: its handle (0: none) and the title it shows.
  void window_shown(uint32_t handle, std::string title);

  // The pacing thread's sleep: until the page changed (told through the
  // page's version), a frame was asked for or something else woke it, or
  // until `limit_ms` at most; then it looks at what there is to do.
  void pacing_wake();
  void pacing_wait(uint32_t limit_ms);
  bool frame_is_wanted() const { return frame_wanted_; }

  // The main thread's wake-up: a descriptor that becomes readable when a
  // frame is ready or the title or the menu bar changed.
  void window_wake();
  int window_wake_descriptor() const { return window_wake_fd_; }
  void window_wake_take();

private:
  std::atomic<bool> program_stopped_{false};
  std::atomic<bool> title_changed_{false};
  std::atomic<bool> frame_wanted_{false};
  std::atomic<bool> close_requested_{false};
  std::atomic<int> user_waits_{0};
  std::atomic<bool> display_lost_{false};
  int display_connection_ = -1;

  // Sleeps until `ready` holds, `limit_ms` at most, on the futex `changes_`.
  void sleep_until_ready(const std::function<bool()> &ready, uint32_t limit_ms);
  // The count of changes that a sleeper may be waiting for: the program
  // thread and the pacing thread sleep on it as a futex, and each change
  // moves it and wakes them, so that none is missed between a look and a sleep.
  std::atomic<uint32_t> changes_{0};
  void changed();
  std::atomic<bool> pacing_woken_{false};

  int window_wake_fd_ = -1;
  std::atomic<bool> ending_{false};

  std::mutex window_lock_;
  uint32_t handle_ = 0;
  std::string shown_title_;
};
