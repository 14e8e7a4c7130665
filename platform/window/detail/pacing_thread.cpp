#include "platform/window/detail/pacing_thread.h"

#include "platform/files/detail/serial_port.h"
#include "platform/runtime/detail/shutdown.h"
#include "platform/system/detail/process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

PacingThread::PacingThread(Layer &layer, WindowBackend &backend, FrameRing &ring, TimerThread &timer)
    : layer_(layer), backend_(backend), ring_(ring), timer_(timer) {
  layer_.page.version.on_watched_change([&backend] { backend.pacing_wake(); });
}

void PacingThread::start() {
  thread_ = std::thread([this] { run(); });
}

bool PacingThread::end_asked() const { return shutdown_requested(layer_) || backend_.close_requested(); }

void PacingThread::run() {
  std::optional<uint64_t> last_frame_ms;
  for (;;) {
    if (end_asked()) shut_down();
    // Asked before the look, so that a change right after it still wakes the thread.
    layer_.page.version.watch();
    if (!source_.behind(layer_.page) && !backend_.frame_is_wanted()) {
      backend_.pacing_wait(wait_unlimited);
      continue;
    }
    uint64_t due_ms = backend_.clock_ms() + settle_ms;
    if (last_frame_ms) due_ms = std::max(due_ms, *last_frame_ms + period_ms);
    sleep_until(due_ms);
    if (end_asked()) shut_down();
    if (source_.build(layer_.page, ring_, backend_.take_frame_wanted())) {
      last_frame_ms = backend_.clock_ms();
      backend_.window_wake();
    }
  }
}

void PacingThread::sleep_until(uint64_t due_ms) {
  for (uint64_t now = backend_.clock_ms(); now < due_ms && !end_asked(); now = backend_.clock_ms())
    backend_.pacing_wait(static_cast<uint32_t>(due_ms - now));
}

void PacingThread::shut_down() {
  shutdown_begin(layer_);
  // The program thread stops at its next check. An open error box or a
  // running shell command holds it, and so the end, until it is over; a
  // thread that does not come for any other reason is not waited for.
  const uint64_t limit_ms = backend_.clock_ms() + stop_limit_ms;
  const auto stopped_or_late = [&] {
    return backend_.program_stopped() || (!backend_.program_waits_for_user() && backend_.clock_ms() >= limit_ms);
  };
  while (!stopped_or_late()) backend_.wait_for(stopped_or_late, 0, stop_limit_ms);
  if (!backend_.program_stopped()) end_without_program();
  timer_.stop_and_join();
  const int exit_code = shutdown_finish(layer_);
  std::fflush(nullptr);
  std::_Exit(std::max(exit_code, backend_.exit_code()));
}

void PacingThread::end_without_program() {
  serial_ports_give_back();
  process_end_waited();
  // Without a flush: the program thread may hold an output stream's lock.
  std::_Exit(backend_.exit_code());
}
