#pragma once

#include "platform/layer.h"
#include "platform/window/frame_ring.h"
#include "platform/window/frame_source.h"
#include "platform/window/timer_thread.h"
#include "platform/window/window_backend.h"

#include <thread>

// The pacing thread: about every 32 ms it turns the visible page into a
// frame for the window, and it carries out the shutdown, which ends the
// process.
class PacingThread {
public:
  static constexpr uint32_t period_ms = 32;

  PacingThread(Layer &layer, WindowBackend &backend, FrameRing &ring, TimerThread &timer);
  void start();

private:
  [[noreturn]] void run();
  [[noreturn]] void shut_down();

  Layer &layer_;
  WindowBackend &backend_;
  FrameRing &ring_;
  TimerThread &timer_;
  FrameSource source_;
  std::thread thread_;
};
