#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// A reload's reading of a big spot log, item by item, against a plain stream
// loop that splits the same file at commas and line ends.

namespace {

constexpr int records = 1000000;

// The spot log, written once into a folder of its own and removed at exit.
class SpotLog {
public:
  SpotLog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/spots.txt";
    std::ofstream out(path_, std::ios::binary);
    out << "Spot log\r\n";
    char record[128];
    for (int i = 0; i < records; ++i) {
      const int n = std::snprintf(
          record, sizeof record, "QX%dA%c,14.074%03d,%02d:%02d:%02d,FT8,%d,QF%02d CQ DX de QX%d\r\n", i % 10,
          'A' + i % 26, i % 1000, i / 3600 % 24, i / 60 % 60, i % 60, i % 45 - 30, i % 100, i % 10);
      out.write(record, n);
    }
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

const SpotLog &spot_log() {
  static const SpotLog log;
  return log;
}

void BM_FileItemsOfSpotLog(benchmark::State &state) {
  const SpotLog &log = spot_log();
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  TextValue heading, call_sign, item2, time_text, item4, item6;
  int64_t snr_sum = 0;
  for (auto _ : state) {
    file_open(log.path(), file_mode_input, 0, 0, 1, 0, 0);
    file_input_text(1, heading);
    while (file_at_end(1) != truth_true) {
      file_input_text(1, call_sign);
      file_input_text(1, item2);
      file_input_text(1, time_text);
      file_input_text(1, item4);
      snr_sum += static_cast<int16_t>(file_input_number(1, number_type_int16));
      file_input_text(1, item6);
    }
    file_close(1, file_number_given);
  }
  if (l.words.pending_error != 0) state.SkipWithError("the reader raised an error");
  benchmark::DoNotOptimize(snr_sum);
  state.SetBytesProcessed(state.iterations() * log.size());
  layer_install(nullptr);
}
BENCHMARK(BM_FileItemsOfSpotLog)->Unit(benchmark::kMillisecond);

void BM_StreamSplitOfSpotLog(benchmark::State &state) {
  const SpotLog &log = spot_log();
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
BENCHMARK(BM_StreamSplitOfSpotLog)->Unit(benchmark::kMillisecond);

} // namespace
