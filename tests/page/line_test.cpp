/*
 * Tests line_draw for lines, box outlines and filled boxes on the 640x480 page. It covers which
 * pixels a line steps through and how its ends round, and where the last point and draw colour are
 * left. It also covers relative points, colour masking, the 16-bit style pattern and its phase
 * under clipping, and clipping at every edge. Coordinates that are huge, endless or no number draw
 * without error, and an unknown shape raises error 5. The helpers draw in colour 1 with both
 * points absolute.
 */
#include "platform/page/draw.h"

#include "graphics_page.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr LinePresence absolute_points = line_first_given | line_colour_given;

void line(float x1, float y1, float x2, float y2, LineShape shape = line_shape_line) {
  line_draw(x1, y1, x2, y2, 1, shape, 0, absolute_points);
}

void styled_line(float x1, float y1, float x2, float y2, uint32_t style, LineShape shape = line_shape_line) {
  line_draw(x1, y1, x2, y2, 1, shape, style, absolute_points | line_style_given);
}

using Line = GraphicsPage;

TEST_F(Line, SetsBothEndsAndStepsAlongTheLargerExtent) {
  struct Case {
    float x1, y1, x2, y2;
    PixelSet pixels;
  };
  // PixelSet is compared as a set, so listing order does not matter; in the last case x 2.5 rounds
  // to 2 and y 0.49 and 2.51 to 0 and 3, giving four pixels.
  const std::vector<Case> cases = {
      {3, 4, 3, 4, {{3, 4}}},
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {2, 5, 2, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      // Halves of the stepped coordinate go away from zero: 0.5 gives 1.
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      // Drawn the other way the same line steps from its other end.
      {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      // Equal extents step along y.
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
      // Coordinates round to the nearest pixel, ties to even.
      {0.5f, 1.5f, 3.5f, 1.5f, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {2.5f, 0.49f, 2.5f, 2.51f, {{2, 0}, {2, 1}, {2, 3}, {2, 2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    screen_clear(0, 0, {});
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(drawn(), c.pixels);
  }
}

TEST_F(Line, StepsTheOtherCoordinateInSinglePrecision) {
  // 1/3 accumulated in single precision reaches 0.5 a step later than exact thirds would suggest.
  line(0, 0, 30, 10);
  for (int32_t x = 0; x <= 30; ++x) {
    float y = 0;
    // The model adds 10/30 in float x times, then rounds halves away from zero with std::round.
    for (int32_t k = 0; k < x; ++k) y += 10.0f / 30.0f;
    EXPECT_EQ(at(x, static_cast<int32_t>(std::round(y))), 1) << x;
  }
  // One pixel for each x from 0 to 30.
  EXPECT_EQ(drawn().size(), 31u);
}

TEST_F(Line, LeavesTheLastPointAtTheUnroundedSecondPointAndTheDrawColour) {
  line_draw(1, 2, 3.7f, 2.2f, 6, line_shape_line, 0, absolute_points);
  EXPECT_EQ(page().last_x, 3.7f);
  EXPECT_EQ(page().last_y, 2.2f);
  EXPECT_EQ(page().draw_colour, 6u);
  // No first point: it starts from the last point; no colour: the foreground.
  colour_set(11, 0, 0, colour_foreground_given);
  // The first point comes from the last point (3.7, 2.2) and rounds to (4, 2), which is why that
  // pixel is checked; colour 0 is ignored without line_colour_given.
  line_draw(0, 0, 10, 2, 0, line_shape_line, 0, {});
  EXPECT_EQ(at(4, 2), 11);
  EXPECT_EQ(at(10, 2), 11);
  EXPECT_EQ(page().draw_colour, 11u);
}

TEST_F(Line, RelativePointsAddTheLastPointAndTheFirstPoint) {
  // Colour 0 leaves no mark, but moves the last point to (100, 50), the base of the relative
  // points below.
  pixel_set(100, 50, 0, pixel_colour_given);
  // First point 100+5, 50+5; second point the first plus 3, 0.
  line_draw(5, 5, 3, 0, 2, line_shape_line, 0,
            line_first_given | line_first_relative | line_second_relative | line_colour_given);
  EXPECT_EQ(drawn(), (PixelSet{{105, 55}, {106, 55}, {107, 55}, {108, 55}}));
  EXPECT_EQ(page().last_x, 108.0f);
  EXPECT_EQ(page().last_y, 55.0f);
}

TEST_F(Line, ColoursAreMaskedWith15) {
  // 0x1F4 & 15 is 4.
  line_draw(0, 0, 3, 0, 0x1F4, line_shape_line, 0, absolute_points);
  EXPECT_EQ(at(0, 0), 4);
}

TEST_F(Line, StyleBitsRunFromBit15AndRepeatEvery16Pixels) {
  styled_line(0, 0, 39, 0, 0xF0F0);
  styled_line(0, 2, 39, 2, 0x8001);
  for (int32_t x = 0; x < 40; ++x) {
    // Pixel x is set when bit 15 - x % 16 of the style is; 0x8001 has bits 15 and 0, so x % 16 of
    // 0 or 15.
    EXPECT_EQ(at(x, 0) != 0, ((0xF0F0 >> (15 - x % 16)) & 1) != 0) << x;
    EXPECT_EQ(at(x, 2) != 0, x % 16 == 0 || x % 16 == 15) << x;
  }
}

TEST_F(Line, ClippingKeepsTheStyleInPlace) {
  // The style counts from the line's own start, off the page.
  styled_line(-5, 3, 40, 3, 0x8000);
  EXPECT_EQ(drawn(), (PixelSet{{11, 3}, {27, 3}}));
  screen_clear(0, 0, {});
  // Drawn leftward from 700, set pixels fall every 16 to 604, and only 636, 620 and 604 are on the
  // page.
  styled_line(700, 3, 600, 3, 0x8000);
  EXPECT_EQ(drawn(), (PixelSet{{636, 3}, {620, 3}, {604, 3}}));
}

TEST_F(Line, BoxOutlineDrawsFourEdgesEachStartingTheStyleAfresh) {
  line(2, 3, 12, 8, line_shape_box);
  PixelSet outline;
  // Each corner lies on two edges, and the set keeps it once.
  for (int32_t x = 2; x <= 12; ++x) outline.insert({x, 3}), outline.insert({x, 8});
  for (int32_t y = 3; y <= 8; ++y) outline.insert({2, y}), outline.insert({12, y});
  EXPECT_EQ(drawn(), outline);

  screen_clear(0, 0, {});
  styled_line(0, 0, 20, 10, 0x8000, line_shape_box);
  // Each edge's first pixel, and the 17th of the two long edges: (0,0)->(20,0), (20,0)->(20,10),
  // (20,10)->(0,10), (0,10)->(0,0).
  EXPECT_EQ(drawn(), (PixelSet{{0, 0}, {16, 0}, {20, 0}, {20, 10}, {4, 10}, {0, 10}}));
}

TEST_F(Line, FilledBoxCoversBothCornersWhicheverComesFirst) {
  const std::vector<std::array<float, 4>> orders = {{3, 4, 9, 7}, {9, 7, 3, 4}, {3, 7, 9, 4}, {9, 4, 3, 7}};
  for (const auto &c : orders) {
    screen_clear(0, 0, {});
    // A style is given yet every pixel is set: the fill is not patterned.
    styled_line(c[0], c[1], c[2], c[3], 0x8000, line_shape_filled_box);
    PixelSet box;
    for (int32_t y = 4; y <= 7; ++y)
      for (int32_t x = 3; x <= 9; ++x) box.insert({x, y});
    EXPECT_EQ(drawn(), box);
  }
}

TEST_F(Line, ClipsAtEveryEdgeWithoutWrappingAround) {
  line(-10, 5, 650, 5);
  line(3, -10, 3, 490);
  // The two lines share (3, 5), hence one pixel less than 640 + 480.
  EXPECT_EQ(drawn().size(), 640u + 480u - 1u);
  for (int32_t x = 0; x < 640; ++x) EXPECT_EQ(at(x, 5), 1);
  for (int32_t y = 0; y < 480; ++y) EXPECT_EQ(at(3, y), 1);

  screen_clear(0, 0, {});
  // Along y = x the page ends at row 479 before column 639, so 480 pixels.
  line(-100, -100, 800, 800);
  PixelSet diagonal;
  for (int32_t i = 0; i < 480; ++i) diagonal.insert({i, i});
  EXPECT_EQ(drawn(), diagonal);

  screen_clear(0, 0, {});
  // Only this box's left edge, x 639 from y 470 to 479, is on the page, and the next box leaves
  // only its corner (0, 0).
  line(639, 470, 660, 490, line_shape_box);
  line(-20, -20, 0, 0, line_shape_box);
  EXPECT_EQ(drawn(), (PixelSet{{639, 470},
                               {639, 471},
                               {639, 472},
                               {639, 473},
                               {639, 474},
                               {639, 475},
                               {639, 476},
                               {639, 477},
                               {639, 478},
                               {639, 479},
                               {0, 0}}));

  screen_clear(0, 0, {});
  line(-50, -50, 1000, 1000, line_shape_filled_box);
  EXPECT_EQ(drawn().size(), 640u * 480u);
}

TEST_F(Line, ShapesWhollyOffThePageDrawNothing) {
  for (LineShape shape : {line_shape_line, line_shape_box, line_shape_filled_box}) {
    line(-30, -30, -1, -1, shape);
    line(640, 0, 700, 479, shape);
    line(0, 480, 639, 600, shape);
  }
  // Each shape lies wholly beyond one edge, so no pixel is set and no error is raised.
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(words().pending_error, 0);
}

TEST_F(Line, CoordinatesThatAreNoPositionClipSilently) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // Beyond 1e30 and the endless values, 3e9 and -3e9 lie outside the int32_t range.
  const std::vector<float> bad = {1e30f, -1e30f, inf, -inf, nan, 3e9f, -3e9f};
  for (LineShape shape : {line_shape_line, line_shape_box, line_shape_filled_box}) {
    for (float v : bad) {
      // Each bad value replaces one of the four coordinates in turn.
      for (int32_t which = 0; which < 4; ++which) {
        std::array<float, 4> c = {100, 100, 200, 150};
        c[static_cast<size_t>(which)] = v;
        line(c[0], c[1], c[2], c[3], shape);
      }
    }
  }
  EXPECT_EQ(words().pending_error, 0);
  // A point that is no number draws nothing at all.
  screen_clear(0, 0, {});
  line(100, 100, nan, 100);
  line(nan, nan, nan, nan, line_shape_filled_box);
  EXPECT_TRUE(drawn().empty());
  // An endless line runs to the edge.
  line(100, 100, inf, 100);
  // From x 100 to the edge at 639 is 540 pixels.
  EXPECT_EQ(drawn().size(), 540u);
  EXPECT_EQ(at(639, 100), 1);
}

TEST_F(Line, AVeryLongLineCrossesThePageWhereItShould) {
  // From far left to far right, rising by 480 over 2e9 pixels: flat across the page.
  line(-1e9f, 240, 1e9f, 240.0f);
  EXPECT_EQ(drawn().size(), 640u);
  for (int32_t x = 0; x < 640; ++x) EXPECT_EQ(at(x, 240), 1);
  screen_clear(0, 0, {});
  // Running far past both edges, the vertical line keeps one pixel per row.
  line(320, -3e9f, 320, 3e9f);
  EXPECT_EQ(drawn().size(), 480u);
}

TEST_F(Line, AnUnknownShapeRaisesError5AndChangesNothing) {
  line_draw(1, 1, 5, 5, 1, static_cast<LineShape>(3), 0, absolute_points);
  EXPECT_EQ(words().pending_error, 5);
  EXPECT_TRUE(drawn().empty());
  // The last point keeps 320, its value before this call.
  EXPECT_EQ(page().last_x, 320.0f);
}

} // namespace
