/*
 * Tests frame_build, which gives one pixel per page pixel, coloured through the current palette,
 * along with the PNG writing and reading built on frames. Two tests run a second thread against
 * drawing: one builds frames under the page's lock whenever the version changes, the other reads
 * text through PageElsewhereGuard while the main thread holds the page with PageHold. Both require
 * that only whole operations or whole runs are seen. PageVersion's watch is checked on its own.
 */
#include "platform/page/detail/frame.h"
#include "platform/page/detail/page_png.h"
#include "platform/page/draw.h"
#include "platform/page/hold.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"

#include "graphics_page.h"
#include "support/page_text.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using FramePicture = GraphicsPage;

TEST_F(FramePicture, FrameShowsEveryPixelThroughThePalette) {
  palette_set(0, 0x333E3F, palette_both_given);
  palette_set(14, 0x3F3F3F, palette_both_given);
  palette_set(15, 0, palette_both_given);
  pixel_set(1, 2, 14, pixel_colour_given);
  pixel_set(3, 4, 15, pixel_colour_given);
  pixel_set(639, 479, 12, pixel_colour_given);
  Frame frame;
  frame_build(page(), frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  ASSERT_EQ(frame.pixels.size(), 640u * 480u);
  // Expected pixels read as alpha 0xFF, red, green and blue; palette values are &HBBGGRR, so
  // 0x333E3F (red 3F, green 3E, blue 33) shows at the undrawn pixel 0 as red FF, green FB, blue
  // CF.
  EXPECT_EQ(frame.pixels[0], 0xFFFFFBCFu);
  // Pixels are row-major, so (1, 2) is at 2 * 640 + 1.
  EXPECT_EQ(frame.pixels[2 * 640 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(frame.pixels[4 * 640 + 3], 0xFF000000u);
  EXPECT_EQ(frame.pixels[640 * 480 - 1], 0xFFFF5555u);
  // A later palette change shows in the next frame, for pixels drawn before it.
  palette_set(12, 0x3F0000, palette_both_given); // blue: the value is &HBBGGRR
  frame_build(page(), frame);
  EXPECT_EQ(frame.pixels[640 * 480 - 1], 0xFF0000FFu);
}

TEST_F(FramePicture, AFrameBuiltWhileThePageChangesShowsWholeOperationsOnly) {
  // The pacing thread's side: frames under the page's lock, skipping unchanged versions.
  std::atomic<bool> done{false};
  int32_t mixed_frames = 0;
  int32_t frames = 0;
  std::thread pacing([&] {
    Frame frame;
    // All ones, so that, for any version short of that, the first pass builds a frame.
    uint64_t seen = ~uint64_t{0};
    do {
      {
        std::lock_guard<std::mutex> guard(page().lock);
        if (page().version != seen) {
          seen = page().version;
          frame_build(page(), frame);
          ++frames;
          // Each box fills the whole page in one colour, alternating 1 and 2, so a frame with any
          // pixel unlike pixel 0 caught a box half drawn.
          if (std::count(frame.pixels.begin(), frame.pixels.end(), frame.pixels[0]) != 640 * 480) ++mixed_frames;
        }
      }
      std::this_thread::yield();
    } while (!done);
  });
  for (uint32_t k = 0; k < 200; ++k)
    line_draw(0, 0, 639, 479, 1 + k % 2, line_shape_filled_box, 0, line_first_given | line_colour_given);
  done = true;
  pacing.join();
  EXPECT_GT(frames, 0);
  EXPECT_EQ(mixed_frames, 0);
}

// A hold keeps the lock across runs of operations (a reload's records). A
// thread that takes the lock elsewhere, as the pacing thread does, gets it
// between two runs, and sees whole runs only; the changes of the runs show
// in the version by then.
TEST_F(FramePicture, AThreadTakingTheLockElsewhereGetsItBetweenWholeRunsOfAHold) {
  constexpr int wanted_looks = 20;
  std::atomic<int> looks{0};
  std::atomic<int> halves{0};
  std::atomic<bool> done{false};
  std::thread other([&] {
    uint64_t seen = 0;
    while (!done) {
      const PageElsewhereGuard guard(page());
      // A run prints its number twice over: first as dashes, then as digits.
      if (page_text_at(page(), 1, 1, 4).find('-') != std::string::npos) ++halves;
      if (page().version != seen) {
        seen = page().version;
        ++looks;
      }
    }
  });
  {
    const PageHold hold;
    // Runs until 20 version changes have been seen, with a cap of ten million runs.
    for (int run = 0; looks < wanted_looks && run < 10000000; ++run) {
      cursor_locate(1, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
      print_text("----", 0);
      cursor_locate(1, 1, 0, 0, 0, cursor_row_given | cursor_column_given);
      // 1000 + run % 9000 lies in 1000 to 9999, always four digits, so each run overwrites all
      // four dashes.
      print_text(std::to_string(1000 + run % 9000), 0);
      hold.between();
    }
  }
  done = true;
  other.join();
  EXPECT_GE(looks, wanted_looks);
  EXPECT_EQ(halves, 0);
}

TEST(PageVersion, AWatchIsToldOfTheNextChangeOnlyAndOnce) {
  PageVersion version;
  int told = 0;
  version.on_watched_change([&] { ++told; });
  ++version;
  EXPECT_EQ(told, 0) << "nobody watched";
  // Two watches before one change still tell once, and the second change, with no watch renewed,
  // tells nobody.
  version.watch();
  version.watch();
  ++version;
  ++version;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(static_cast<uint64_t>(version), 3u);
}

TEST_F(FramePicture, PngOfAPageReadsBackPixelForPixel) {
  // Sixteen 40-pixel stripes in colours 0 to 15 cover all 640 columns, so every attribute reaches
  // the PNG.
  for (uint32_t colour = 0; colour < 16; ++colour)
    line_draw(static_cast<float>(40 * colour), 0, static_cast<float>(40 * colour + 39), 479, colour,
              line_shape_filled_box, 0, line_first_given | line_colour_given);
  print_text("CQ DX", 0);
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "velkaro-page.png";
  ASSERT_TRUE(page_png_write(page(), path.string()));
  Frame expected;
  frame_build(page(), expected);
  Frame read;
  ASSERT_TRUE(frame_png_read(path.string(), read));
  EXPECT_EQ(read.width, expected.width);
  EXPECT_EQ(read.height, expected.height);
  EXPECT_TRUE(read.pixels == expected.pixels);
  std::filesystem::remove(path);
}

TEST_F(FramePicture, ReadingWhatIsNoPngFailsAndLeavesTheFrame) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "velkaro-not-a.png";
  std::ofstream(path) << "not a picture";
  Frame frame;
  frame.width = 7;
  // Both a file that is no PNG and a missing file fail, and width 7 stays, so a failed read leaves
  // the frame as it was.
  EXPECT_FALSE(frame_png_read(path.string(), frame));
  EXPECT_FALSE(frame_png_read((std::filesystem::path(testing::TempDir()) / "velkaro-missing.png").string(), frame));
  EXPECT_EQ(frame.width, 7);
  std::filesystem::remove(path);
  EXPECT_FALSE(frame_png_write(frame, "/nonexistent-folder/velkaro.png"));
}

} // namespace
