#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/page/screen.h"
#include "platform/runtime/detail/layer.h"
#include "plotter/sections.h"
#include "spot_log_items.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// What the operator waits for at every reload: legend, empty chart and the
// whole spot log read, shown and plotted, on the headless layer. Beside it
// the same log's items read alone, the floor that the reload is held to.

namespace {

// Every allocation of the process, counted, so that a benchmark can tell
// how many a reload makes.
std::atomic<uint64_t> allocations{0};

void *counted_allocation(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void *p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

} // namespace

void *operator new(size_t size) { return counted_allocation(size); }
void *operator new[](size_t size) { return counted_allocation(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }

namespace {

const char *const listed[] = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};

// A spot log of `records` records: two in five of the six listed stations,
// the others drawn from `distinct` unlisted call signs; with `distinct` 0,
// every record a call sign of its own that the settings do not list.
// Written once per shape into a folder of its own, removed at exit.
class SpotLogs {
public:
  ~SpotLogs() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  const std::string &path(int64_t records, int64_t distinct) {
    auto &path = paths_[{records, distinct}];
    if (path.empty()) path = write(records, distinct);
    return path;
  }

private:
  std::string write(int64_t records, int64_t distinct) {
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) std::abort();
      folder_ = pattern;
    }
    const std::string path = folder_ + "/spots-" + std::to_string(records) + "-" + std::to_string(distinct) + ".txt";
    std::ofstream out(path, std::ios::binary);
    out << "Spot log\r\n";
    char call[32];
    char record[128];
    for (int64_t i = 0; i < records; ++i) {
      // A cheap mix so that listed and unlisted spots and the others interleave.
      const uint64_t h = static_cast<uint64_t>(i) * 2654435761u;
      if (distinct == 0) {
        std::snprintf(call, sizeof call, "Q%lldZ", static_cast<long long>(i));
      } else if (h % 5 < 2) {
        std::snprintf(call, sizeof call, "%s", listed[h / 5 % 6]);
      } else {
        const uint64_t other = h / 5 % static_cast<uint64_t>(distinct);
        std::snprintf(call, sizeof call, "Q%c%lluZ", static_cast<char>('A' + other % 26),
                      static_cast<unsigned long long>(other / 26));
      }
      const int minute = static_cast<int>(i * 1440 / records);
      const int n = std::snprintf(record, sizeof record, "%s,14.074%03d,%02d:%02d,FT8,%d,QF%02d\r\n", call,
                                  static_cast<int>(i % 1000), minute / 60, minute % 60, static_cast<int>(h % 46) - 30,
                                  static_cast<int>(i % 100));
      out.write(record, n);
    }
    return path;
  }

  std::string folder_;
  std::map<std::pair<int64_t, int64_t>, std::string> paths_;
};

SpotLogs &spot_logs() {
  static SpotLogs logs;
  return logs;
}

// A headless layer with the plotter's screen, and the plotter's state as
// start-up and the settings file leave it.
struct Plotter {
  explicit Plotter(const std::string &log_path) : l(std::make_unique<HeadlessBackend>()) {
    layer_install(&l);
    screen_set_up(s);
    s.settings.log_path = log_path;
    for (size_t k = 0; k < s.settings.call_signs.size(); ++k) s.settings.call_signs[k] = listed[k];
    s.call_colours = {2, 12, 7, 13, 1, 4, 15};
  }
  ~Plotter() { layer_install(nullptr); }
  Layer l;
  PlotterState s;
};

void BM_Reload(benchmark::State &state) {
  const std::string &path = spot_logs().path(state.range(0), state.range(1));
  Plotter p(path);
  uint64_t reload_allocations = 0;
  for (auto _ : state) {
    const uint64_t before = allocations.load(std::memory_order_relaxed);
    legend_draw(p.s);
    chart_background_draw(p.s);
    spot_log_read(p.s);
    file_close(1, file_number_given);
    reload_allocations += allocations.load(std::memory_order_relaxed) - before;
  }
  if (!static_cast<HeadlessBackend &>(*p.l.backend).boxes.empty()) state.SkipWithError("the reload showed a box");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["other_bytes"] = p.s.other_calls.length();
  // Allocations of a whole reload (the file's buffer, the texts that grow
  // once) for every 100 records.
  state.counters["allocations_per_100_records"] =
      100.0 * static_cast<double>(reload_allocations) / static_cast<double>(state.iterations() * state.range(0));
  state.counters["allocations_per_reload"] =
      static_cast<double>(reload_allocations) / static_cast<double>(state.iterations());
}

// The same log's items read alone, as the reload reads them.
void BM_ItemsAlone(benchmark::State &state) {
  const std::string &path = spot_logs().path(state.range(0), state.range(1));
  Plotter p(path);
  int64_t snr_sum = 0;
  for (auto _ : state) snr_sum += spot_log_items_read(path).snr_sum;
  if (error_pending(p.l.words)) state.SkipWithError("the reader raised an error");
  benchmark::DoNotOptimize(snr_sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Records from 10^3 to 10^6, with 100 or 10^4 distinct unlisted call signs;
// then 10^6 records with 500 of them, and with every one distinct.
void shapes(benchmark::internal::Benchmark *b) {
  for (int64_t records = 1000; records <= 1000000; records *= 10)
    for (int64_t distinct : {100, 10000}) b->Args({records, distinct});
  b->Args({1000000, 500});
  b->Args({1000000, 0});
}

// This machine is shared, so each figure is run several times and the
// fastest run, the one least disturbed, is reported beside the mean.
double fastest(const std::vector<double> &runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK(BM_Reload)
    ->Apply(shapes)
    ->ArgNames({"records", "others"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_ItemsAlone)
    ->Apply(shapes)
    ->ArgNames({"records", "others"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);

} // namespace
