/*
 * Tests the hand-over of frames between a builder and a display through FrameRing, and
 * FrameSource's choice of when to turn a Page into a frame. Pages are changed under their lock
 * with the version raised, as the drawing program does. FrameSource::build reads a page and
 * reports whether it put a new frame into the ring. show_newest gives the latest finished frame
 * once and then null until another is built. The last test runs drawing, building and showing on
 * three threads and checks that no frame is ever shown half drawn.
 */
#include "platform/window/detail/frame_ring.h"
#include "platform/window/detail/frame_source.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Fills every row under the page's lock and raises the version, so that a FrameSource sees a
// changed page on its next build.
void page_fill(Page &page, uint8_t attribute, uint32_t colour) {
  std::lock_guard<std::mutex> guard(page.lock);
  page.fill_rows(0, page.height, attribute);
  page.palette[attribute] = colour;
  ++page.version;
}

uint32_t first_pixel(const Frame &frame) { return frame.pixels.at(0); }

TEST(FrameRing, ShowsTheNewestReadyFrameOnce) {
  FrameRing ring;
  EXPECT_FALSE(ring.newer_ready());
  EXPECT_EQ(ring.show_newest(), nullptr);
  // Three frames are finished before any is shown: show_newest skips 1 and 2 and gives 3, whose
  // number is 3.
  for (uint32_t n = 1; n <= 3; ++n) {
    ring.build_begin().pixels = {n};
    ring.build_end();
  }
  EXPECT_TRUE(ring.newer_ready());
  const Frame *shown = ring.show_newest();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(first_pixel(*shown), 3u);
  EXPECT_EQ(ring.on_screen_number(), 3u);
  EXPECT_FALSE(ring.newer_ready());
  EXPECT_EQ(ring.show_newest(), nullptr);
}

TEST(FrameRing, NeverBuildsIntoTheFrameOnScreen) {
  FrameRing ring;
  ring.build_begin().pixels = {100};
  ring.build_end();
  const Frame *shown = ring.show_newest();
  // The display is slow: many frames are built while one stays on screen.
  for (uint32_t n = 1; n <= 10; ++n) {
    Frame &frame = ring.build_begin();
    // build_begin must not hand out the frame still on screen, or the builder would overwrite what
    // is being shown.
    EXPECT_NE(&frame, shown);
    frame.pixels = {n};
    ring.build_end();
  }
  EXPECT_EQ(first_pixel(*shown), 100u);
  const Frame *next = ring.show_newest();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(first_pixel(*next), 10u);
  // Frame numbers count finished builds: the 1 before plus the 10 here gives 11.
  EXPECT_EQ(ring.on_screen_number(), 11u);
}

TEST(FrameSource, BuildsOnlyWhenThePageChangedOrAFrameIsWanted) {
  Page page;
  FrameRing ring;
  FrameSource source;
  // The first build always makes a frame; a second one with the page unchanged and no frame asked
  // for makes none.
  EXPECT_TRUE(source.build(page, ring, false));
  EXPECT_FALSE(source.build(page, ring, false));
  page_fill(page, 3, 0x123456);
  EXPECT_TRUE(source.build(page, ring, false));
  EXPECT_FALSE(source.build(page, ring, false));
  // With a frame asked for, a build happens even though the page did not change.
  EXPECT_TRUE(source.build(page, ring, true));
  const Frame *shown = ring.show_newest();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, 640);
  EXPECT_EQ(shown->height, 400);
  // Palette colour 0x123456 is shown with its top byte set, giving 0xFF123456.
  EXPECT_EQ(first_pixel(*shown), 0xFF123456u);
}

// A reload of a log that did not change draws the page again as it was: the
// window is given no frame for it, yet any changed pixel or colour is one.
TEST(FrameSource, APageDrawnAgainAsItWasGivesNoFrame) {
  // Each case redraws a page that was already built once, then records whether the redraw must
  // yield a new frame.
  struct Case {
    const char *change;
    std::function<void(Page &)> draw;
    bool new_frame;
  };
  const std::vector<Case> cases = {
      {"the same fill again",
       [](Page &page) {
         page.fill_rows(0, page.height, 3);
         page.palette[3] = 0x123456;
       },
       false},
      {"one pixel", [](Page &page) { page.set(639, 399, 4); }, true},
      {"one colour", [](Page &page) { page.palette[3] = 0x654321; }, true},
      {"a printed glyph", [](Page &page) { page.print_cells(1, 1, "A", 0, 3); }, true},
  };
  for (const Case &c : cases) {
    Page page;
    FrameRing ring;
    FrameSource source;
    page_fill(page, 3, 0x123456);
    ASSERT_TRUE(source.build(page, ring, false));
    {
      std::lock_guard<std::mutex> guard(page.lock);
      c.draw(page);
      // The version is raised even for an identical redraw, so only a comparison of the contents
      // can tell the first case apart.
      ++page.version;
    }
    EXPECT_EQ(source.build(page, ring, false), c.new_frame) << c.change;
    EXPECT_TRUE(source.build(page, ring, true)) << c.change << ": a frame asked for is built all the same";
  }
}

// The three threads as the tool runs them: the program draws, the pacing
// thread builds, the display shows. Every frame shown must be one whole
// drawing, never half of one, and frame numbers only grow.
TEST(FrameRing, ThreadsHandFramesOverWhole) {
  Page page;
  FrameRing ring;
  constexpr int drawings = 300;
  std::atomic<bool> done{false};

  std::thread program([&] {
    // Drawing i fills the page with attribute i % 16 in colour i, so a frame's pixels all equal
    // the colour of the drawing it came from.
    for (int i = 1; i <= drawings; ++i) page_fill(page, static_cast<uint8_t>(i % 16), static_cast<uint32_t>(i));
    done = true;
  });
  std::thread pacing([&] {
    FrameSource source;
    while (!done) source.build(page, ring, false);
    // One last build after `done` makes sure the final drawing reaches the ring even if the loop
    // ended just before it.
    source.build(page, ring, false);
  });
  uint64_t last_number = 0;
  int frames_shown = 0;
  int torn = 0;
  uint32_t last_seen = 0;
  bool pacing_ended = false;
  for (;;) {
    if (const Frame *frame = ring.show_newest()) {
      ++frames_shown;
      EXPECT_GT(ring.on_screen_number(), last_number);
      last_number = ring.on_screen_number();
      last_seen = first_pixel(*frame);
      // A torn frame would mix two drawings; every pixel must match the first.
      for (const uint32_t pixel : frame->pixels) torn += pixel != last_seen ? 1 : 0;
    }
    // The loop stops only once building has ended and nothing newer is waiting, so the last frame
    // is shown.
    if (pacing_ended && !ring.newer_ready()) break;
    if (!pacing_ended && done) {
      pacing.join();
      pacing_ended = true;
    }
  }
  program.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(frames_shown, 0);
  // The last drawing is number 300, shown as 0xFF000000 | 300.
  EXPECT_EQ(last_seen, 0xFF000000u | drawings);
}

} // namespace
