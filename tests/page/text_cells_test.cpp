// Printed glyphs wait in their text cells until something needs their
// pixels. Each case runs a few operations twice on fresh pages: once as they
// are, once with the whole page read after every operation, which paints
// each glyph at once. What the operations read back on the way, and the page
// at the end, must be the same both times.

#include "platform/headless/headless_backend.h"
#include "platform/page/detail/frame.h"
#include "platform/page/detail/page_png.h"
#include "platform/page/draw.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"
#include "platform/runtime/detail/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a case reads back on the way: pixel attributes or frame colours.
using Seen = std::vector<uint32_t>;
using Step = std::function<void(Seen &)>;

struct CellCase {
  const char *name;
  std::vector<Step> steps;
};

Page &page() { return layer().page; }

void locate(int32_t row, int32_t column) {
  cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
}

Step print_at(int32_t row, int32_t column, std::string text, uint32_t ink = 15) {
  return [=](Seen &) {
    colour_set(ink, 0, 0, colour_foreground_given);
    locate(row, column);
    print_text(text, 0);
  };
}

// Every pixel of the rectangle, read one by one.
Step read_pixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return [=](Seen &seen) {
    for (int32_t y = top; y <= bottom; ++y)
      for (int32_t x = left; x <= right; ++x) seen.push_back(page().at(x, y));
  };
}

Step read_row(int32_t y) {
  return [=](Seen &seen) {
    const uint8_t *row = page().row(y);
    seen.insert(seen.end(), row, row + page().width);
  };
}

Step box(float x1, float y1, float x2, float y2, uint32_t colour, LineShape shape) {
  return [=](Seen &) { line_draw(x1, y1, x2, y2, colour, shape, 0, line_first_given | line_colour_given); };
}

Step frame() {
  return [](Seen &seen) {
    Frame built;
    frame_build(page(), built);
    seen.insert(seen.end(), built.pixels.begin(), built.pixels.end());
  };
}

// The picture is named for the case: ctest runs the cases side by side.
Step png() {
  return [](Seen &seen) {
    std::string name = std::string("velkaro-cells-") + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const std::string path = (std::filesystem::path(testing::TempDir()) / (name + ".png")).string();
    ASSERT_TRUE(page_png_write(page(), path));
    Frame read;
    ASSERT_TRUE(frame_png_read(path, read));
    seen.insert(seen.end(), read.pixels.begin(), read.pixels.end());
  };
}

// Runs the steps on a fresh 640x480 page; with `at_once`, the whole page is
// read after each step, which leaves no glyph waiting.
std::pair<Seen, std::vector<uint8_t>> run(const std::vector<Step> &steps, bool at_once) {
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
  Seen seen;
  for (const Step &step : steps) {
    step(seen);
    if (at_once) page().pixels();
  }
  std::vector<uint8_t> pixels = page().pixels();
  layer_install(nullptr);
  return {seen, pixels};
}

class TextCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(TextCells, GiveThePixelsOfPaintingAtOnce) {
  const auto [deferred_seen, deferred_page] = run(GetParam().steps, false);
  const auto [at_once_seen, at_once_page] = run(GetParam().steps, true);
  EXPECT_TRUE(deferred_seen == at_once_seen) << "what was read back on the way differs";
  EXPECT_TRUE(deferred_page == at_once_page) << "the page at the end differs";
}

// Row 10 covers y 144 to 159; its columns 1 to 6 cover x 0 to 47.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCells,
    ::testing::Values(
        CellCase{"ReadBackByAPixelRead",
                 {print_at(10, 1, "Wg|Q"), read_pixels(0, 144, 31, 159), print_at(10, 2, "  ", 3),
                  read_pixels(0, 150, 31, 150), read_row(152)}},
        CellCase{"DrawnOverByALine",
                 {print_at(10, 1, "HELLO", 2), box(0, 140, 60, 165, 4, line_shape_line), print_at(10, 3, "x"),
                  box(20, 150, 20, 150, 6, line_shape_line)}},
        CellCase{"DrawnOverByACircle",
                 {print_at(10, 1, "CIRCLE", 13),
                  [](Seen &) { circle_draw(20, 152, 5, 4, 0, 0, 0, circle_colour_given); },
                  [](Seen &) { pixel_set(9, 150, 1, pixel_colour_given); }, read_pixels(0, 144, 47, 159)}},
        CellCase{"DrawnOverByABoxOutline", {print_at(10, 1, "BOXED", 12), box(3, 147, 30, 156, 5, line_shape_box)}},
        // Whole cells under a fill lose their glyphs; cells under part of it keep the rest.
        CellCase{"FilledOverWholeAndInPart",
                 {print_at(10, 1, "FILLED", 1), box(8, 144, 23, 159, 7, line_shape_filled_box),
                  box(28, 150, 44, 170, 9, line_shape_filled_box), print_at(11, 2, "under", 4), read_row(146),
                  box(0, 160, 639, 175, 10, line_shape_filled_box), print_at(12, 1, "A")}},
        CellCase{"FilledInPartFirst",
                 {print_at(10, 1, "PARTLY", 6), box(12, 150, 44, 170, 9, line_shape_filled_box), read_row(146)}},
        CellCase{"Scrolled",
                 {print_at(28, 1, "row 28", 2), print_at(29, 70, "row 29 end", 5), print_at(29, 1, "next"),
                  [](Seen &) { print_text("", 1); }, print_at(27, 3, "over"), read_row(440)}},
        CellCase{"FormFeedAndClear",
                 {print_at(5, 5, "gone", 4),
                  [](Seen &) {
                    print_text("\x0c"
                               "after",
                               0);
                  },
                  print_at(6, 1, "kept", 2), [](Seen &) { screen_clear(2, 0, screen_clear_method_given); },
                  print_at(30, 1, "last row")}},
        // Scrolls and whole-page fills wait too, until a row they change is needed.
        CellCase{"DrawnOverAfterManyScrolls",
                 {print_at(29, 1, std::string(3000, '\0'), 6),
                  [](Seen &) { circle_draw(20, 440, 5, 4, 0, 0, 0, circle_colour_given); },
                  print_at(29, 40, std::string(900, 'o'), 3), box(0, 100, 639, 130, 12, line_shape_line),
                  [](Seen &) { pixel_set(600, 5, 1, pixel_colour_given); }, print_at(29, 1, std::string(500, 'p')),
                  box(3, 300, 200, 320, 5, line_shape_filled_box), read_pixels(0, 440, 9, 447), frame(),
                  print_at(20, 1, std::string(1000, 'q')), png()}},
        CellCase{"DrawnOverAfterAFormFeed",
                 {print_at(3, 1, "before", 2), print_at(4, 1, "\x0c"), print_at(1, 1, "after", 5),
                  [](Seen &) { circle_draw(100, 100, 30, 4, 0, 0, 0, circle_colour_given); }, print_at(9, 9, "\x0c"),
                  box(0, 0, 639, 479, 3, line_shape_line), print_at(2, 2, "\x0c"), read_row(20),
                  print_at(29, 1, "\x0c\n\n"), frame(), png()}},
        CellCase{"TurnedIntoAFrame",
                 {print_at(1, 1, "Latest spot:"), frame(), print_at(1, 1, "changed ", 3),
                  [](Seen &) { palette_set(3, 0x3F0000, palette_both_given); }, frame(), png()}}),
    [](const ::testing::TestParamInfo<CellCase> &c) { return std::string(c.param.name); });

} // namespace
