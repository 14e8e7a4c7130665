// Resident memory across 1,000 reloads of the demo settings and spot log on
// the headless layer's virtual clock, where the 100 passes between two
// reloads cost no real time. Growth after the first reloads would be memory
// that every reload keeps; the target is under 1 MB.

#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/layer.h"
#include "plotter/program.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

void BM_ResidentMemoryAcrossReloads(benchmark::State &state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path folder = pattern;
  for (const char *name : {"Velkaro.SET", "demo-spots.txt"})
    std::filesystem::copy_file(std::filesystem::path(VELKARO_DATA) / name, folder / name);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);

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

  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ResidentMemoryAcrossReloads)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
