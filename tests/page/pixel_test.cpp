/*
 * Checks single-pixel plotting: how a point rounds to a pixel and clips at the page's edges, how a
 * relative point adds to the last one and which colour it takes, and that points with no real
 * position draw nothing.
 */
#include "platform/page/draw.h"

#include "graphics_page.h"

#include <limits>
#include <vector>

namespace {

using Pixel = GraphicsPage;

TEST_F(Pixel, RoundsToTheNearestPixelTiesToEvenAndClipsAtTheEdges) {
  struct Case {
    float x, y;
    PixelSet pixels;
  };
  // Ties go to the even pixel: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0, while 639.5 rounds to
  // 640 and 479.5 to 480, both past the edge, so nothing is drawn.
  const std::vector<Case> cases = {
      {2.5f, 3.5f, {{2, 4}}}, {2.49f, 3.51f, {{2, 4}}}, {-0.5f, 0, {{0, 0}}}, {-0.51f, 0, {}}, {638.5f, 0, {{638, 0}}},
      {639.5f, 0, {}},        {0, 479.49f, {{0, 479}}}, {0, 479.5f, {}},      {640, 10, {}},   {10, -1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    screen_clear(0, 0, {});
    pixel_set(c.x, c.y, 3, pixel_colour_given);
    EXPECT_EQ(drawn(), c.pixels);
    // The last point keeps the given coordinates even when the pixel was clipped.
    EXPECT_EQ(page().last_x, c.x);
    EXPECT_EQ(page().last_y, c.y);
  }
}

TEST_F(Pixel, RelativeToTheLastPointInTheForegroundWhenNoColourIsGiven) {
  colour_set(9, 0, 0, colour_foreground_given);
  pixel_set(10, 20, 0, {});
  pixel_set(-3, 2, 0, pixel_relative);
  EXPECT_EQ(drawn(), (PixelSet{{10, 20}, {7, 22}}));
  EXPECT_EQ(at(7, 22), 9);
  EXPECT_EQ(page().draw_colour, 9u);
  // Relative by (0, 0) repaints the last point; the pixel shows 3 while the draw colour keeps 0x13
  // as given.
  pixel_set(0, 0, 0x13, pixel_colour_given | pixel_relative);
  EXPECT_EQ(at(7, 22), 3);
  EXPECT_EQ(page().draw_colour, 0x13u);
}

TEST_F(Pixel, CoordinatesThatAreNoPositionDrawNothing) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {1e30f, -1e30f, inf, -inf, nan}) {
    pixel_set(v, 10, 1, pixel_colour_given);
    pixel_set(10, v, 1, pixel_colour_given);
  }
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(words().pending_error, 0);
}

} // namespace
