#include "platform/window/pacing_thread.h"

#include "platform/shutdown.h"

#include <cstdio>
#include <cstdlib>

PacingThread::PacingThread(Layer &layer, WindowBackend &backend, FrameRing &ring, TimerThread &timer)
    : layer_(layer), backend_(backend), ring_(ring), timer_(timer) {}

void PacingThread::start() {
  thread_ = std::thread([this] { run(); });
}

void PacingThread::run() {
  for (;;) {
    if (shutdown_requested(layer_) || backend_.close_requested()) shut_down();
    source_.build(layer_.page, ring_, backend_.take_frame_wanted());
    backend_.sleep_ms(period_ms);
  }
}

void PacingThread::shut_down() {
  shutdown_begin(layer_);
  // The program thread stops at its next check; an open error box or a
  // running shell command holds it, and so the end, until it is over.
  constexpr uint32_t poll_ms = 10;
  while (!backend_.program_stopped()) backend_.sleep_ms(poll_ms);
  timer_.stop_and_join();
  const int exit_code = shutdown_finish(layer_);
  std::fflush(nullptr);
  std::_Exit(exit_code);
}
