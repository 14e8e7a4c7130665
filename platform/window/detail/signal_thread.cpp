/*
 * The constructor blocks the handled signals, and the started thread takes each one with sigwait
 * and asks for the orderly end.
 */
#include "platform/window/detail/signal_thread.h"

#include "platform/system/detail/process.h"

SignalThread::SignalThread() {
  sigemptyset(&signals_);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction action {};
    // A signal found ignored is left out of the set, so it stays unblocked and ignored.
    if (sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    sigaddset(&signals_, number);
  }
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void SignalThread::start(WindowBackend &backend) {
  thread_ = std::thread([this, &backend] { run(backend); });
}

void SignalThread::run(WindowBackend &backend) {
  for (;;) {
    int number = 0;
    if (sigwait(&signals_, &number) != 0) continue;
    backend.close_request();
    process_end_waited();
  }
}
