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

#include "harness/x_session.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int measured_seconds = 20;

struct Usage {
  double cpu_seconds = 0;
  double wakeups = 0;
};

// Summed over the process's threads so far.
Usage usage(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  Usage total;
  for (const std::filesystem::directory_entry &task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) total.cpu_seconds += nanoseconds / 1e9;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total.wakeups += std::stod(line.substr(24));
  }
  return total;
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
    state.SetIterationTime(measured_seconds);
    state.counters["cpu_percent"] = 100.0 * (program_after.cpu_seconds - program_before.cpu_seconds) / measured_seconds;
    state.counters["wakeups_per_second"] = (program_after.wakeups - program_before.wakeups) / measured_seconds;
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

} // namespace
