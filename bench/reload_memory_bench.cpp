// Resident memory across 1,000 reloads of the demo settings and spot log on
// the headless layer's virtual clock, where the 100 passes between two
// reloads cost no real time. Growth after the first reloads would be memory
// that every reload keeps; the target is under 1 MB.
//
// And a reload of a hostile log, whose first item is the whole file: 2 GB of
// zero bytes, or a line of 500 MB without a comma. Its peak may be no more
// than 64 MB over the resident size of the idle tool before it, and the tool
// idles back at that size after it.

#include "platform/headless/headless_backend.h"
#include "platform/input/keyboard.h"
#include "platform/runtime/detail/layer.h"
#include "plotter/program.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int reloads = 1000;
constexpr int warm_up_reloads = 10;

// The virtual time just after reload `n` (from 1), 100 passes of 100 ms apart.
uint64_t after_reload_ms(int n) { return 1000 + 100 * 100 * static_cast<uint64_t>(n - 1) + 50; }

double resident_kb() {
  std::ifstream statm("/proc/self/statm");
  double size = 0;
  double resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The highest resident size since the last `peak_reset`, in KB.
double peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> kb;
      return kb;
    }
  }
  return 0;
}
void peak_reset() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A folder of its own, the working directory while it lives.
class WorkFolder {
public:
  WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  ~WorkFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  const std::filesystem::path &path() const { return folder_; }

private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

void BM_ResidentMemoryAcrossReloads(benchmark::State &state) {
  WorkFolder folder;
  for (const char *name : {"Velkaro.SET", "demo-spots.txt"})
    std::filesystem::copy_file(std::filesystem::path(VELKARO_DATA) / name, folder.path() / name);

  for (auto _ : state) {
    auto owned = std::make_unique<HeadlessBackend>();
    HeadlessBackend &backend = *owned;
    Layer l(std::move(owned));
    layer_install(&l);
    double warm = 0;
    double last = 0;
    backend.at(after_reload_ms(warm_up_reloads), [&] { warm = resident_kb(); });
    backend.at(after_reload_ms(reloads), [&] { last = resident_kb(); });
    backend.key_at(after_reload_ms(reloads), KeyStroke{27});
    backend.key_at(after_reload_ms(reloads) + 1000, KeyStroke{' '});
    backend.time_limit_ms = after_reload_ms(reloads) + 10'000;
    backend.run_program(program_main);
    layer_install(nullptr);
    state.counters["reloads"] = reloads;
    state.counters["resident_kb_after_10"] = warm;
    state.counters["resident_kb_after_1000"] = last;
    state.counters["growth_kb"] = last - warm;
    if (!backend.boxes.empty()) state.SkipWithError("the demo files gave an error box");
    if (last == 0) state.SkipWithError("the last reload was not reached");
  }
}
BENCHMARK(BM_ResidentMemoryAcrossReloads)->Iterations(1)->Unit(benchmark::kSecond);

// Writes the hostile log: 2 GB of zero bytes (a file with a hole: no disk is
// used), or 500 MB of letters without a comma or line end.
void write_hostile_log(int64_t kind) {
  const int descriptor = ::open("log.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) std::abort();
  if (kind == 0) {
    if (::ftruncate(descriptor, int64_t{2} << 30) != 0) std::abort();
  } else {
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 500; ++i)
      if (::write(descriptor, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
  }
  ::close(descriptor);
}

void BM_ResidentMemoryOfHostileLog(benchmark::State &state) {
  WorkFolder folder;
  std::ofstream("Velkaro.SET") << "log.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n";
  write_hostile_log(state.range(0));
  for (auto _ : state) {
    auto owned = std::make_unique<HeadlessBackend>();
    HeadlessBackend &backend = *owned;
    Layer l(std::move(owned));
    layer_install(&l);
    double idle = 0;
    double peak = 0;
    double idle_after = 0;
    // Start-up's wait ends at 1,000 ms, and the first pass reloads; the
    // next passes are idle.
    backend.at(990, [&] {
      idle = resident_kb();
      peak_reset();
    });
    backend.at(1050, [&] { peak = peak_resident_kb(); });
    backend.at(1500, [&] { idle_after = resident_kb(); });
    backend.key_at(1600, KeyStroke{27});
    backend.key_at(2600, KeyStroke{' '});
    backend.run_program(program_main);
    layer_install(nullptr);
    state.counters["idle_kb"] = idle;
    state.counters["peak_kb"] = peak;
    state.counters["peak_over_idle_kb"] = peak - idle;
    state.counters["idle_after_kb"] = idle_after;
    state.counters["boxes"] = static_cast<double>(backend.boxes.size());
    if (idle_after == 0) state.SkipWithError("the reload did not end");
  }
}
// 0: 2 GB of zero bytes; 1: a line of 500 MB without a comma.
BENCHMARK(BM_ResidentMemoryOfHostileLog)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
