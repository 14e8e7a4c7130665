#include "minimal_parse.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime/detail/layer.h"
#include "spot_log_items.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

// A reload's reading of a big spot log, item by item, against the floor (the
// minimal parse) and a plain stream loop that splits the same file at commas
// and line ends. Run them interleaved for ratios side by side:
//
//   velkaro_bench_file --benchmark_enable_random_interleaving=true --benchmark_repetitions=9

namespace {

// The shapes of log: long items (a frequency, seconds, a message as item 6,
// 52 bytes a record), or a day of spots as bench/gnuplot-side-by-side writes
// it (the six listed stations and 500 others, 32 bytes a record).
enum Shape : int64_t { long_items = 0, day_of_spots = 1 };

// One record of the shape, the `i`th of `records`; gives its length.
int write_record(char (&record)[128], Shape shape, int64_t i, int64_t records) {
  if (shape == long_items)
    return std::snprintf(record, sizeof record, "QX%dA%c,14.074%03d,%02d:%02d:%02d,FT8,%d,QF%02d CQ DX de QX%d\r\n",
                         static_cast<int>(i % 10), static_cast<int>('A' + i % 26), static_cast<int>(i % 1000),
                         static_cast<int>(i / 3600 % 24), static_cast<int>(i / 60 % 60), static_cast<int>(i % 60),
                         static_cast<int>(i % 45 - 30), static_cast<int>(i % 100), static_cast<int>(i % 10));
  static const char *const listed[] = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};
  const auto minute = static_cast<int>(i * 1440 / records);
  char other[16];
  std::snprintf(other, sizeof other, "QO%dZ", static_cast<int>(i % 500));
  return std::snprintf(record, sizeof record, "%s,14.074,%02d:%02d,FT8,%d,JO01\r\n",
                       i % 3 == 0 ? other : listed[i / 3 % 6], minute / 60, minute % 60, static_cast<int>(i % 27) - 22);
}

// A spot log of `records` records, written once into a folder of its own and removed at exit.
class SpotLog {
public:
  SpotLog(int64_t records, Shape shape) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/spots.txt";
    std::ofstream out(path_, std::ios::binary);
    out << "Spot log\r\n";
    char record[128];
    for (int64_t i = 0; i < records; ++i) out.write(record, write_record(record, shape, i, records));
    size_ = static_cast<int64_t>(out.tellp());
  }
  ~SpotLog() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string &path() const { return path_; }
  int64_t size() const { return size_; }

private:
  std::string folder_;
  std::string path_;
  int64_t size_ = 0;
};

// The log of the benchmark's records and shape, written on first use.
const SpotLog &spot_log(const benchmark::State &state) {
  static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<SpotLog>> logs;
  std::unique_ptr<SpotLog> &log = logs[{state.range(0), state.range(1)}];
  if (!log) log = std::make_unique<SpotLog>(state.range(0), static_cast<Shape>(state.range(1)));
  return *log;
}

// The items read alone, as the reload reads them.
void BM_FileItemsOfSpotLog(benchmark::State &state) {
  const SpotLog &log = spot_log(state);
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  int64_t snr_sum = 0;
  for (auto _ : state) snr_sum += spot_log_items_read(log.path()).snr_sum;
  if (error_pending(l.words)) state.SkipWithError("the reader raised an error");
  benchmark::DoNotOptimize(snr_sum);
  state.SetBytesProcessed(state.iterations() * log.size());
  layer_install(nullptr);
}

// The floor: the minimal parse of the same log.
void BM_MinimalParseOfSpotLog(benchmark::State &state) {
  const SpotLog &log = spot_log(state);
  uint64_t checksum = 0;
  for (auto _ : state) {
    const MinimalParse parse = minimal_parse(log.path().c_str());
    if (!parse.failure.empty()) state.SkipWithError(parse.failure.c_str());
    checksum += parse.checksum;
  }
  benchmark::DoNotOptimize(checksum);
  state.SetBytesProcessed(state.iterations() * log.size());
}

void BM_StreamSplitOfSpotLog(benchmark::State &state) {
  const SpotLog &log = spot_log(state);
  std::string line, item;
  size_t items = 0;
  for (auto _ : state) {
    std::ifstream in(log.path(), std::ios::binary);
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t start = 0;
      for (;;) {
        const size_t comma = line.find(',', start);
        item.assign(line, start, comma == std::string::npos ? std::string::npos : comma - start);
        ++items;
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  benchmark::DoNotOptimize(items);
  state.SetBytesProcessed(state.iterations() * log.size());
}
// 10^6 and 10^7 records of either shape.
void sizes_and_shapes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"records", "shape"});
  for (const int64_t records : {1000000, 10000000})
    for (const int64_t shape : {long_items, day_of_spots}) b->Args({records, shape});
}

BENCHMARK(BM_FileItemsOfSpotLog)->Apply(sizes_and_shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalParseOfSpotLog)->Apply(sizes_and_shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamSplitOfSpotLog)
    ->Args({1000000, long_items})
    ->ArgNames({"records", "shape"})
    ->Unit(benchmark::kMillisecond);

} // namespace
