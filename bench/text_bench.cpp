#include "platform/number.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>

// The per-record text work of a reload: the time pieces and their values.
static void BM_TimePieces(benchmark::State &state) {
  const TextValue time = "12:34";
  for (auto _ : state) {
    const long double x = text_to_number(text_left(time, 2)) * 24 + text_to_number(text_mid(time, 4, 2, 1)) / 2.5L;
    benchmark::DoNotOptimize(number_round_int64(x));
  }
}
BENCHMARK(BM_TimePieces);
