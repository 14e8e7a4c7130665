#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// The thread for timed events. The program installs no timer handlers, so
// it has nothing to run: it waits, at no cost, until the shutdown ends it.
class TimerThread {
public:
  void start();
  // Ends the thread and waits until it has ended.
  void stop_and_join();

private:
  void run();

  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};
