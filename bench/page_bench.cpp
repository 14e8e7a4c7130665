#include "platform/headless/headless_backend.h"
#include "platform/page/detail/frame.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"
#include "platform/runtime/detail/layer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// A headless layer with the 640x480 page, installed for one benchmark.
struct GraphicsLayer {
  GraphicsLayer() : l(std::make_unique<HeadlessBackend>()) {
    layer_install(&l);
    screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
  }
  ~GraphicsLayer() { layer_install(nullptr); }
  Layer l;
};

// Glyph painting, the hot path of every reload: one full row of 80 cells.
void BM_PrintRow80(benchmark::State &state) {
  GraphicsLayer g;
  const TextValue row = "QN4JVT 1234 -12 DL1ABC G4XYZ K1ABC VK2XYZ JA1AAA ZS6ABC PY2ABC W1AW 9A1A LZ1A";
  const TextValue full = text_concat(row, text_spaces(80 - row.length()));
  for (auto _ : state) {
    cursor_locate(10, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
    print_text(full.view(), 0);
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_PrintRow80);

// The pacing thread's work for each frame: the page through the palette.
void BM_FrameBuild(benchmark::State &state) {
  GraphicsLayer g;
  for (int32_t row = 1; row <= 29; ++row) {
    cursor_locate(row, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
    print_text("CQ DX de QN4JVT", 0);
  }
  Frame frame;
  for (auto _ : state) {
    std::lock_guard<std::mutex> guard(g.l.page.lock);
    frame_build(g.l.page, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FrameBuild)->Unit(benchmark::kMicrosecond);

// A frame after a record's printing: the latest spot and the Other field,
// whose glyphs wait in their cells until the frame is built.
void BM_FrameBuildAfterARecord(benchmark::State &state) {
  GraphicsLayer g;
  const auto print_at = [](int32_t row, int32_t column, std::string_view text) {
    cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
    print_text(text, 0);
  };
  const std::string blanks(56, ' ');
  const std::string others = "QO1Z QO2Z QO3Z QO4Z QO5Z QO6Z QO7Z QO8Z QO9Z QO10Z QO11";
  Frame frame;
  for (auto _ : state) {
    print_at(26, 50, "Latest spot:");
    print_at(27, 50, std::string_view(blanks).substr(0, 22));
    print_at(27, 50, "QO123Z 12:34 -12 dB    ");
    print_at(29, 19, blanks);
    print_at(29, 19, others);
    std::lock_guard<std::mutex> guard(g.l.page.lock);
    frame_build(g.l.page, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_FrameBuildAfterARecord)->Unit(benchmark::kMicrosecond);

} // namespace
