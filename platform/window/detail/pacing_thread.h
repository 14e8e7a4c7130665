#pragma once

#include "platform/runtime/detail/layer.h"
#include "platform/window/detail/frame_ring.h"
#include "platform/window/detail/frame_source.h"
#include "platform/window/detail/timer_thread.h"
#include "platform/window/detail/window_backend.h"

#include <cstdint>
#include <optional>
#include <thread>

// The pacing thread: when the page changes it turns the visible page into a
// frame for the window, at most one frame a period, and it carries out the
// shutdown, which ends the process. It sleeps while nothing changes: the
// page's version wakes it.
class PacingThread {
public:
  static constexpr uint32_t period_ms = 32;
  // A frame waits this long after the first change that a quiet page sees,
  // so that what is drawn in one burst (a reload) mostly comes in one frame.
  static constexpr uint32_t settle_ms = period_ms / 2;
  // How long the end waits for the program thread to stop at its next
  // check, unless it waits for a box or a command: a thread blocked in a
  // system call, say, never comes, and the tool must end within a second.
  static constexpr uint32_t stop_limit_ms = 500;

  PacingThread(Layer &layer, WindowBackend &backend, FrameRing &ring, TimerThread &timer);
  void start();

private:
  [[noreturn]] void run();
  bool end_asked() const;
  // Sleeps until the clock reaches `due_ms`, unless the end is asked for first.
  void sleep_until(uint64_t due_ms);
  [[noreturn]] void shut_down();
  // Ends the process while the program thread may still run: what the
  // orderly end would give back is given back, and no exit handler runs.
  [[noreturn]] void end_without_program();

  Layer &layer_;
  WindowBackend &backend_;
  FrameRing &ring_;
  TimerThread &timer_;
  FrameSource source_;
  std::thread thread_;
};
