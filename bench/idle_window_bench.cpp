// What the running window costs while nothing changes: the window program
// shows a page under an X server of its own and idles as the plotter's main
// loop does; the tool itself runs with the demo settings and spot log beside
// it, whose reload every ten seconds counts in. Over 20 seconds, from /proc:
// the CPU time of all threads (the scheduler's own account) and their
// voluntary context switches, each of which is a wake-up after a sleep; the
// X server's CPU beside them.
//
// VELKARO_BENCH_WINDOW_PROGRAM and VELKARO_BENCH_TOOL name other builds of
// the two programs, to measure another build side by side with this one.
//
// Beside them, the floor: a thread that does nothing but wake ten times a
// second, as the main loop's pass must. What a wake-up costs depends on the
// machine (on a shared virtual machine most of it is the kernel's), so the
// programs' figures are read against it.

#include "harness/x_session.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int measured_seconds = 20;

struct Usage {
  double cpu_seconds = 0;
  double wakeups = 0;
};

// One thread's so far.
Usage task_usage(const std::filesystem::path &task) {
  Usage total;
  std::ifstream schedstat(task / "schedstat");
  double nanoseconds = 0;
  if (schedstat >> nanoseconds) total.cpu_seconds = nanoseconds / 1e9;
  std::ifstream status(task / "status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total.wakeups = std::stod(line.substr(24));
  return total;
}

// Summed over the process's threads so far.
Usage usage(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  Usage total;
  for (const std::filesystem::directory_entry &task : std::filesystem::directory_iterator(tasks, error)) {
    const Usage one = task_usage(task.path());
    total.cpu_seconds += one.cpu_seconds;
    total.wakeups += one.wakeups;
  }
  return total;
}

void report(benchmark::State &state, const Usage &before, const Usage &after) {
  state.SetIterationTime(measured_seconds);
  state.counters["cpu_percent"] = 100.0 * (after.cpu_seconds - before.cpu_seconds) / measured_seconds;
  state.counters["wakeups_per_second"] = (after.wakeups - before.wakeups) / measured_seconds;
}

std::string program_path(const char *variable, const char *built) {
  const char *other = std::getenv(variable);
  return other != nullptr && *other != '\0' ? other : built;
}

void idle_cost(benchmark::State &state, const std::vector<std::string> &argv, const std::string &title) {
  XSession session;
  if (!session.ok()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  ChildProgram program(argv, session.display_name());
  if (session.window_wait(title, 15000) == 0) {
    state.SkipWithError("the window did not appear");
    return;
  }
  // Past the start-up, the first frames and the tool's first reload.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  for (auto _ : state) {
    const Usage program_before = usage(program.pid());
    const Usage server_before = usage(session.server_pid());
    std::this_thread::sleep_for(std::chrono::seconds(measured_seconds));
    const Usage program_after = usage(program.pid());
    const Usage server_after = usage(session.server_pid());
    report(state, program_before, program_after);
    state.counters["x_server_cpu_percent"] =
        100.0 * (server_after.cpu_seconds - server_before.cpu_seconds) / measured_seconds;
  }
}

void BM_IdleWindow(benchmark::State &state) {
  idle_cost(state, {program_path("VELKARO_BENCH_WINDOW_PROGRAM", WINDOW_PROGRAM), "idle"}, "Velkaro page test");
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleTool(benchmark::State &state) {
  idle_cost(state, {program_path("VELKARO_BENCH_TOOL", VELKARO_TOOL)}, "QN4JVT Velkaro V0.03 18/11/17");
}
BENCHMARK(BM_IdleTool)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Ten sleeps of 0.1 s a second to absolute deadlines, and nothing else.
void BM_TenWakeupsASecond(benchmark::State &state) {
  const std::filesystem::path self = "/proc/self/task/" + std::to_string(gettid());
  for (auto _ : state) {
    const Usage before = task_usage(self);
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    for (int wake = 0; wake < 10 * measured_seconds; ++wake) {
      due.tv_nsec += 100'000'000L;
      if (due.tv_nsec >= 1'000'000'000L) {
        ++due.tv_sec;
        due.tv_nsec -= 1'000'000'000L;
      }
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
      }
    }
    report(state, before, task_usage(self));
  }
}
BENCHMARK(BM_TenWakeupsASecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
