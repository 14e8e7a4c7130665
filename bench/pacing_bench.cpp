#include "platform/page/detail/page.h"
#include "platform/window/detail/frame_ring.h"
#include "platform/window/detail/frame_source.h"

#include <benchmark/benchmark.h>

namespace {

// The plotter's page: 640 by 480 pixels, every attribute in use.
void page_select_640x480(Page &page) {
  page_reset(page, page_graphics_mode);
  for (int32_t y = 0; y < page.height; ++y)
    for (int32_t x = 0; x < page.width; ++x) page.set(x, y, static_cast<uint8_t>((y * page.width + x) * 7 % 16));
}

// One tick of the pacing thread with a page that changed (one pixel, as
// little as a change can be): lock, build, hand over.
void BM_PacingTickChangedPage(benchmark::State &state) {
  Page page;
  page_select_640x480(page);
  FrameRing ring;
  FrameSource source;
  uint8_t attribute = 0;
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> guard(page.lock);
      page.set(0, 0, attribute++ & 15u);
      ++page.version;
    }
    source.build(page, ring, false);
    benchmark::DoNotOptimize(ring.show_newest());
  }
}
BENCHMARK(BM_PacingTickChangedPage);

// One tick of the pacing thread while nothing changes: what idling costs.
void BM_PacingTickIdle(benchmark::State &state) {
  Page page;
  page_select_640x480(page);
  FrameRing ring;
  FrameSource source;
  source.build(page, ring, false);
  for (auto _ : state) benchmark::DoNotOptimize(source.build(page, ring, false));
}
BENCHMARK(BM_PacingTickIdle);

} // namespace
