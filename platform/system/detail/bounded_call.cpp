#include "platform/system/detail/bounded_call.h"

#include "platform/system/detail/process.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Call {
  std::function<void(const StillWanted &)> run;
  std::atomic<bool> wanted{true};
  std::atomic<bool> returned{false};
};

// One thread for every call: a call that never returns holds up those after
// it, which are given up in their turn, instead of leaving a new thread
// blocked each time.
struct Calls {
  std::mutex lock;
  std::condition_variable queued;
  std::deque<std::shared_ptr<Call>> queue;
  bool thread_started = false;

  void serve() {
    for (;;) {
      std::shared_ptr<Call> call;
      {
        std::unique_lock<std::mutex> guard(lock);
        queued.wait(guard, [this] { return !queue.empty(); });
        call = std::move(queue.front());
        queue.pop_front();
      }
      if (call->wanted) call->run([call] { return call->wanted.load(); });
      call->returned = true;
      process_wait_wake();
    }
  }
};

// Never destroyed: its thread may still be blocked in a call while the
// process exits.
Calls &calls() {
  static Calls &shared = *new Calls;
  return shared;
}

} // namespace

bool bounded_call(std::chrono::milliseconds limit, std::function<void(const StillWanted &)> run) {
  auto call = std::make_shared<Call>();
  call->run = std::move(run);
  Calls &c = calls();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (!c.thread_started) {
      std::thread([&c] { c.serve(); }).detach();
      c.thread_started = true;
    }
    c.queue.push_back(call);
  }
  c.queued.notify_one();
  if (process_wait(limit, [&call] { return call->returned.load(); })) return true;
  call->wanted = false;
  return false;
}
