#include "platform/headless/headless_backend.h"
#include "platform/runtime/detail/layer.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

#include <benchmark/benchmark.h>

#include <memory>

// The per-record text work of a reload: the time pieces and their values.
// A layer is installed, as for every operation: a text too many digits long
// would raise its error there.
static void BM_TimePieces(benchmark::State &state) {
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  const TextValue time = "12:34";
  for (auto _ : state) {
    const long double x =
        text_to_number(text_left(time, 2)) * 24 + text_to_number(text_mid(time, 4, 2, text_mid_length_given)) / 2.5L;
    benchmark::DoNotOptimize(number_round_int64(x));
  }
  layer_install(nullptr);
}
BENCHMARK(BM_TimePieces);
