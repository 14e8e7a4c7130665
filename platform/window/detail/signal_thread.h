#pragma once

#include "platform/window/detail/window_backend.h"

#include <csignal>
#include <thread>

// The thread that ends the tool on SIGTERM, SIGINT and SIGHUP through the
// orderly shutdown: it asks for it as the window's close button does, and
// ends a box or command that the program thread waits for, which would hold
// the shutdown. The signals are blocked in every other thread, so they reach
// only this one, and the window's event loop never sees them. A signal that
// the tool was started with ignored (SIGHUP under nohup) stays ignored.
class SignalThread {
public:
  // Blocks the signals in the calling thread and so in every thread started
  // from it later: made before any other thread starts.
  SignalThread();
  void start(WindowBackend &backend);

private:
  [[noreturn]] void run(WindowBackend &backend);

  sigset_t signals_;
  std::thread thread_;
};
