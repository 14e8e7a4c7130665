/*
 * The thread only waits on the condition variable until stop_and_join sets stop_ under the lock
 * and wakes it.
 */
#include "platform/window/detail/timer_thread.h"

void TimerThread::start() {
  thread_ = std::thread([this] { run(); });
}

void TimerThread::stop_and_join() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TimerThread::run() {
  std::unique_lock<std::mutex> guard(lock_);
  wake_.wait(guard, [this] { return stop_; });
}
