/*
 * Supplies the backend's system side: a monotonic clock, sleeps that resume after interruption, a
 * shutdown wait that can be cut short, the dialog boxes, and the window handle and title. The
 * handle and title are shared under window_lock_: the main thread records them through
 * window_shown, and find_window and window_handle read them.
 */
#include "platform/window/window_backend.h"

#include "platform/dialog_box.h"
#include "platform/shell_execute.h"
#include "platform/text.h"

#include <chrono>
#include <ctime>
#include <sched.h>
#include <unistd.h>

uint64_t WindowBackend::clock_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Milliseconds since an unspecified start that never goes back: 2 s and 500000000 ns give 2500.
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1'000'000u;
}

void WindowBackend::sleep_ms(uint32_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
  // nanosleep writes the time still left into wait, so a sleep cut short by a signal resumes with
  // only the remainder.
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void WindowBackend::sleep_interruptible_ms(uint32_t ms) {
  std::unique_lock<std::mutex> guard(ending_lock_);
  ending_wake_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return ending_; });
}

void WindowBackend::shutdown_begun() {
  {
    std::lock_guard<std::mutex> guard(ending_lock_);
    // Set under the lock so that a waiter between its predicate check and its wait cannot miss the
    // wake.
    ending_ = true;
  }
  ending_wake_.notify_all();
}

bool WindowBackend::error_box(const std::string &caption, const std::string &text) {
  return dialog_yes_no(caption, text);
}

void WindowBackend::critical_box(const std::string &caption, const std::string &text) { dialog_ok(caption, text); }

void WindowBackend::program_thread_stopped() {
  program_stopped_ = true;
  // Parked for good; the pacing thread ends the process.
  for (;;) pause();
}

uint32_t WindowBackend::find_window(std::string_view title) {
  std::lock_guard<std::mutex> guard(window_lock_);
  return handle_ != 0 && shown_title_ == title ? handle_ : 0;
}

uint32_t WindowBackend::window_handle() {
  std::lock_guard<std::mutex> guard(window_lock_);
  return handle_;
}

void WindowBackend::shell_command(const TextValue &command) { shell_execute(command.view(), system_program_runner()); }

void WindowBackend::window_shown(uint32_t handle, std::string title) {
  std::lock_guard<std::mutex> guard(window_lock_);
  handle_ = handle;
  shown_title_ = std::move(title);
}
