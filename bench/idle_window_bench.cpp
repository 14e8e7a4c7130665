// The CPU that the running window costs while nothing changes: the window
// program shows a page under an X server of its own and idles as the
// plotter's main loop does; its CPU time (and the X server's) is read from
// /proc over 10 seconds. The same for the tool itself with the demo settings
// and spot log beside it, whose reload every ten seconds counts in.

#include "support/x_session.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int measured_seconds = 10;

// The CPU time that a process's threads have used so far, in seconds, to
// the nanosecond (the scheduler's own account).
double cpu_seconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double seconds = 0;
  for (const std::filesystem::directory_entry &task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    double nanoseconds = 0;
    if (in >> nanoseconds) seconds += nanoseconds / 1e9;
  }
  return seconds;
}

void idle_cpu(benchmark::State &state, const std::vector<std::string> &argv, const std::string &title) {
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
    const double program_before = cpu_seconds(program.pid());
    const double server_before = cpu_seconds(session.server_pid());
    std::this_thread::sleep_for(std::chrono::seconds(measured_seconds));
    const double program_used = cpu_seconds(program.pid()) - program_before;
    const double server_used = cpu_seconds(session.server_pid()) - server_before;
    state.SetIterationTime(measured_seconds);
    state.counters["window_cpu_percent"] = 100.0 * program_used / measured_seconds;
    state.counters["x_server_cpu_percent"] = 100.0 * server_used / measured_seconds;
  }
}

void BM_IdleWindowCpu(benchmark::State &state) { idle_cpu(state, {WINDOW_PROGRAM, "idle"}, "Velkaro page test"); }
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleToolCpu(benchmark::State &state) { idle_cpu(state, {VELKARO_TOOL}, "QN4JVT Velkaro V0.03 18/11/17"); }
BENCHMARK(BM_IdleToolCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
