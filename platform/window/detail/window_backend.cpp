#include "platform/window/detail/window_backend.h"

#include "platform/system/detail/dialog_box.h"
#include "platform/system/detail/process.h"
#include "platform/system/detail/shell_execute.h"
#include "platform/text/text.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <linux/futex.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

WindowBackend::WindowBackend() : window_wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WindowBackend::~WindowBackend() {
  if (window_wake_fd_ >= 0) close(window_wake_fd_);
}

uint64_t WindowBackend::clock_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1'000'000u;
}

void WindowBackend::sleep_ms(uint32_t ms) {
  // A sleep of 0 would only offer the processor to others, which the
  // scheduler shares out without it; on a busy machine the offer costs a
  // switch in every pass of the program's loop.
  if (ms == 0) return;
  timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

void WindowBackend::sleep_until_ready(const std::function<bool()> &ready, uint32_t limit_ms) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += static_cast<time_t>(limit_ms / 1000);
  deadline.tv_nsec += static_cast<long>(limit_ms % 1000) * 1'000'000L;
  if (deadline.tv_nsec >= 1'000'000'000L) {
    ++deadline.tv_sec;
    deadline.tv_nsec -= 1'000'000'000L;
  }
  for (;;) {
    // Read before the look: a change after it moves the count, and the sleep does not begin.
    const uint32_t seen = changes_.load(std::memory_order_acquire);
    if (ready()) return;
    const int result =
        static_cast<int>(syscall(SYS_futex, &changes_, FUTEX_WAIT_BITSET_PRIVATE, seen,
                                 limit_ms == wait_unlimited ? nullptr : &deadline, nullptr, FUTEX_BITSET_MATCH_ANY));
    if (result != 0 && errno == ETIMEDOUT) return;
  }
}

void WindowBackend::changed() {
  changes_.fetch_add(1, std::memory_order_release);
  syscall(SYS_futex, &changes_, FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

void WindowBackend::wait_for(const std::function<bool()> &ready, uint32_t, uint32_t limit_ms) {
  sleep_until_ready(ready, limit_ms);
}

// The pacing thread looks too: the end may have been asked for.
void WindowBackend::words_changed() { pacing_wake(); }

void WindowBackend::sleep_interruptible_ms(uint32_t ms) {
  sleep_until_ready([this] { return ending_.load(); }, ms);
}

// Every wait looks again: the program thread's sees the shutdown at once.
void WindowBackend::shutdown_begun() {
  ending_ = true;
  changed();
}

namespace {

// The program thread waits for the user meanwhile: for a box's answer, or
// for a program started from the menu.
class UserWait {
public:
  explicit UserWait(std::atomic<int> &waits) : waits_(waits) { ++waits_; }
  ~UserWait() { --waits_; }
  UserWait(const UserWait &) = delete;
  UserWait &operator=(const UserWait &) = delete;

private:
  std::atomic<int> &waits_;
};

} // namespace

bool WindowBackend::error_box(const std::string &caption, const std::string &text) {
  const UserWait wait(user_waits_);
  return dialog_yes_no(caption, text);
}

void WindowBackend::critical_box(const std::string &caption, const std::string &text) {
  const UserWait wait(user_waits_);
  dialog_ok(caption, text);
}

void WindowBackend::program_thread_stopped() {
  program_stopped_ = true;
  // The pacing thread may be waiting for this to end the process.
  pacing_wake();
  // Parked for good; the pacing thread ends the process.
  for (;;) pause();
}

void WindowBackend::title_changed() {
  title_changed_ = true;
  window_wake();
}

void WindowBackend::frame_wanted() {
  frame_wanted_ = true;
  pacing_wake();
}

void WindowBackend::close_request() {
  close_requested_ = true;
  pacing_wake();
}

uint32_t WindowBackend::find_window(std::string_view title) {
  std::lock_guard<std::mutex> guard(window_lock_);
  return handle_ != 0 && shown_title_ == title ? handle_ : 0;
}

uint32_t WindowBackend::window_handle() {
  std::lock_guard<std::mutex> guard(window_lock_);
  return handle_;
}

void WindowBackend::shell_command(const TextValue &command) {
  const UserWait wait(user_waits_);
  shell_execute(command.view(), system_program_runner());
}

void WindowBackend::display_lost() {
  display_lost_ = true;
  // A box or command shown on the lost display cannot be answered.
  process_end_waited();
  close_request();
}

int WindowBackend::exit_code() const {
  if (display_lost_) return 1;
  if (display_connection_ < 0) return 0;
  // A box that the server took with it answers No before the window's own
  // connection has noticed: the kept connection, closed by the server's end,
  // tells the same end the same way whichever comes first.
  pollfd watched{display_connection_, POLLIN, 0};
  if (poll(&watched, 1, 0) <= 0) return 0;
  char byte = 0;
  const ssize_t got = recv(display_connection_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ? 1 : 0;
}

void WindowBackend::window_shown(uint32_t handle, std::string title) {
  std::lock_guard<std::mutex> guard(window_lock_);
  handle_ = handle;
  shown_title_ = std::move(title);
}

void WindowBackend::pacing_wake() {
  pacing_woken_ = true;
  changed();
}

void WindowBackend::pacing_wait(uint32_t limit_ms) {
  sleep_until_ready([this] { return pacing_woken_.exchange(false); }, limit_ms);
}

void WindowBackend::window_wake() {
  const uint64_t one = 1;
  // A full counter is readable already; nothing is lost when this fails.
  [[maybe_unused]] const ssize_t written = write(window_wake_fd_, &one, sizeof one);
}

void WindowBackend::window_wake_take() {
  uint64_t count = 0;
  [[maybe_unused]] const ssize_t taken = read(window_wake_fd_, &count, sizeof count);
}
