#include "platform/page/detail/circle_walk.h"
#include "platform/page/draw.h"
#include "platform/page/print.h"

#include "graphics_page.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

void circle(double x, double y, double radius, uint32_t colour = 1) {
  circle_draw(x, y, radius, colour, 0, 0, 0, circle_colour_given);
}

void arc(double x, double y, double radius, double start, double end) {
  circle_draw(x, y, radius, 1, start, end, 0, circle_colour_given | circle_start_given | circle_end_given);
}

// What a circle leaves: the pixels, the last point and the draw colour.
struct Drawn {
  std::vector<uint8_t> pixels;
  float last_x;
  float last_y;
  uint32_t draw_colour;
  bool operator==(const Drawn &) const = default;
};
Drawn drawn_state(Page &page) { return Drawn{page.pixels(), page.last_x, page.last_y, page.draw_colour}; }

// Quarter offsets mirrored into all four quarters about (x, y).
PixelSet mirrored(int32_t x, int32_t y, const std::vector<std::pair<int32_t, int32_t>> &quarter) {
  PixelSet pixels;
  for (const auto &[qx, qy] : quarter)
    for (int32_t sx : {1, -1})
      for (int32_t sy : {1, -1}) pixels.insert({x + sx * qx, y + sy * qy});
  return pixels;
}

const std::vector<std::pair<int32_t, int32_t>> radius_1 = {{1, 0}, {0, 1}};
const std::vector<std::pair<int32_t, int32_t>> radius_2 = {{2, 0}, {2, 1}, {1, 2}, {0, 2}};
const std::vector<std::pair<int32_t, int32_t>> radius_3 = {{3, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 3}};
const std::vector<std::pair<int32_t, int32_t>> radius_5 = {{5, 0}, {5, 1}, {5, 2}, {4, 3},
                                                           {3, 4}, {2, 5}, {1, 5}, {0, 5}};
const std::vector<std::pair<int32_t, int32_t>> radius_6 = {{6, 0}, {6, 1}, {6, 2}, {5, 3}, {5, 4},
                                                           {4, 5}, {3, 5}, {2, 6}, {1, 6}, {0, 6}};

// A matched spot's mark: the centre pixel and the rings of radius 3, 2 and 1.
void dot(double x, double y) {
  pixel_set(static_cast<float>(x), static_cast<float>(y), 2, pixel_colour_given);
  for (double r : {3.0, 2.0, 1.0}) circle(x, y, r, 2);
}

using Circle = GraphicsPage;

TEST_F(Circle, SmallRadiiSetTheQuarterOffsetsInAllFourQuarters) {
  struct Case {
    double radius;
    const std::vector<std::pair<int32_t, int32_t>> &quarter;
    size_t pixels;
  };
  for (const Case &c : {Case{1, radius_1, 4}, Case{2, radius_2, 12}, Case{3, radius_3, 16}, Case{5, radius_5, 28},
                        Case{6, radius_6, 36}}) {
    SCOPED_TRACE(c.radius);
    screen_clear(0, 0, {});
    circle(100, 200, c.radius);
    EXPECT_EQ(drawn(), mirrored(100, 200, c.quarter));
    EXPECT_EQ(drawn().size(), c.pixels);
  }
}

TEST_F(Circle, ASpotMarkIs33PixelsWithTheCentresDiagonalsUnset) {
  dot(300, 200);
  // Column offsets set in each row offset from -3 to 3.
  const std::vector<std::vector<int32_t>> rows = {
      {-1, 0, 1},        {-2, -1, 0, 1, 2}, {-3, -2, 0, 2, 3}, {-3, -2, -1, 0, 1, 2, 3},
      {-3, -2, 0, 2, 3}, {-2, -1, 0, 1, 2}, {-1, 0, 1}};
  PixelSet expected;
  for (int32_t dy = -3; dy <= 3; ++dy)
    for (int32_t dx : rows[static_cast<size_t>(dy + 3)]) expected.insert({300 + dx, 200 + dy});
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(drawn().size(), 33u);
  for (int32_t d : {-1, 1}) EXPECT_EQ(at(300 + d, 200 + d) + at(300 + d, 200 - d), 0);
}

TEST_F(Circle, LegendSampleRingsSpanTheirColumnsAndLeaveTheCentre) {
  for (double r : {3.0, 2.0, 1.0}) circle(78, 407, r, 2);
  const PixelSet pixels = drawn();
  EXPECT_EQ(pixels.size(), 32u);
  EXPECT_EQ(pixels.begin()->first, 75);
  EXPECT_EQ(pixels.rbegin()->first, 81);
  EXPECT_EQ(at(78, 407), 0);
  for (const auto &[x, y] : pixels) EXPECT_TRUE(y >= 404 && y <= 410);
}

TEST_F(Circle, MarksAtTheEdgesAreClippedPixelByPixelWithoutWrapping) {
  const std::vector<std::pair<double, double>> centres = {{0, 0},    {639, 479}, {-2, 240}, {641, 100},
                                                          {320, -3}, {320, 482}, {1, 478},  {638, 1}};
  for (const auto &[x, y] : centres) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    screen_clear(0, 0, {});
    dot(x, y);
    PixelSet expected = mirrored(static_cast<int32_t>(x), static_cast<int32_t>(y), radius_3);
    for (const auto &p : mirrored(static_cast<int32_t>(x), static_cast<int32_t>(y), radius_2)) expected.insert(p);
    for (const auto &p : mirrored(static_cast<int32_t>(x), static_cast<int32_t>(y), radius_1)) expected.insert(p);
    expected.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    EXPECT_EQ(drawn(), on_page(expected));
  }
}

TEST_F(Circle, ABoxWhollyOffThePageDrawsNothingAndKeepsTheDrawColour) {
  line_draw(0, 0, 0, 0, 9, line_shape_line, 0, line_first_given | line_colour_given);
  screen_clear(0, 0, {});
  // The box reaches radius + 0.5 beyond the unrounded centre.
  for (const auto &[x, y] :
       std::vector<std::pair<double, double>>{{-3.6, 100}, {642.6, 100}, {100, -3.6}, {100, 482.6}}) {
    circle(x, y, 3, 4);
    EXPECT_EQ(page().draw_colour, 9u);
    EXPECT_EQ(page().last_x, static_cast<float>(x));
  }
  EXPECT_TRUE(drawn().empty());
  circle(-3.4, 100, 3, 4);
  EXPECT_EQ(page().draw_colour, 4u);
  EXPECT_EQ(drawn(), (PixelSet{{0, 99}, {0, 100}, {0, 101}}));
}

TEST_F(Circle, CentreRoundsHalfAwayFromZeroAndTheLastPointKeepsItUnrounded) {
  circle(100.5, 50.5, 1);
  EXPECT_EQ(drawn(), mirrored(101, 51, radius_1));
  EXPECT_EQ(page().last_x, 100.5f);
  circle_draw(10, -10, 1, 3, 0, 0, 0, circle_colour_given | circle_centre_relative);
  EXPECT_EQ(at(112, 41), 3);
  EXPECT_EQ(page().last_x, 110.5f);
  EXPECT_EQ(page().last_y, 40.5f);
}

TEST_F(Circle, NegativeRadiusCountsAsItsMagnitudeAndZeroIsTheCentre) {
  circle(100, 100, -2);
  EXPECT_EQ(drawn(), mirrored(100, 100, radius_2));
  screen_clear(0, 0, {});
  circle(100, 100, 0);
  EXPECT_EQ(drawn(), (PixelSet{{100, 100}}));
}

TEST_F(Circle, AnArcKeepsTheQuartersWhoseAnglesItSpans) {
  arc(100, 100, 6, 0, pi / 2);
  for (const auto &[x, y] : drawn()) EXPECT_TRUE(x >= 100 && y <= 100) << x << "," << y;
  EXPECT_EQ(at(106, 100), 1);
  EXPECT_EQ(at(100, 94), 1);
  EXPECT_EQ(at(94, 100), 0);

  // A start above the end runs through angle 0: the right half.
  screen_clear(0, 0, {});
  arc(100, 100, 6, 3 * pi / 2 + 0.01, pi / 2 - 0.01);
  for (const auto &[x, y] : drawn()) EXPECT_GE(x, 100) << x << "," << y;
  EXPECT_EQ(at(106, 100), 1);
  EXPECT_EQ(at(100, 94), 0);
  EXPECT_EQ(at(100, 106), 0);
}

TEST_F(Circle, NegativeAnglesAlsoDrawRadiusLines) {
  arc(100, 100, 5, -pi / 2, -pi);
  for (int32_t d = 0; d <= 5; ++d) {
    EXPECT_EQ(at(100, 100 - d), 1) << d;
    EXPECT_EQ(at(100 - d, 100), 1) << d;
  }
  for (const auto &[x, y] : drawn()) EXPECT_TRUE(x <= 100 && y <= 100) << x << "," << y;
}

TEST_F(Circle, AnglesBeyondAFullTurnRaiseError5AndChangeNothing) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto &[start, end] : std::vector<std::pair<double, double>>{{7, 1}, {1, -6.3}, {nan, 1}, {0, nan}}) {
    words().pending_error = 0;
    arc(200, 200, 5, start, end);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(page().last_x, 320.0f);
  }
  EXPECT_TRUE(drawn().empty());
  words().pending_error = 0;
  arc(200, 200, 5, -2 * pi, 2 * pi);
  EXPECT_EQ(words().pending_error, 0);
}

TEST_F(Circle, AspectShortensOneRadius) {
  circle_draw(100, 100, 6, 1, 0, 0, 0.5, circle_colour_given | circle_aspect_given);
  PixelSet pixels = drawn();
  EXPECT_EQ(at(106, 100), 1);
  EXPECT_EQ(at(100, 97), 1);
  for (const auto &[x, y] : pixels) EXPECT_TRUE(std::abs(y - 100) <= 3) << x << "," << y;

  screen_clear(0, 0, {});
  circle_draw(100, 100, 6, 1, 0, 0, 2, circle_colour_given | circle_aspect_given);
  EXPECT_EQ(at(103, 100), 1);
  EXPECT_EQ(at(100, 94), 1);
  for (const auto &[x, y] : drawn()) EXPECT_TRUE(std::abs(x - 100) <= 3) << x << "," << y;
}

TEST_F(Circle, HugeOrNonsenseRadiiAndCentresEndQuickly) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The page lies inside each of these circles, so none of them touches it.
  for (double r : {1e7, 1e12, 1e30, 1e300}) circle(320, 240, r);
  for (double v : {inf, -inf, nan}) {
    circle(320, 240, v);
    circle(v, 240, 5);
    circle(320, v, 5);
  }
  circle(1e30, 1e30, 1e30);
  circle_draw(320, 240, 5, 1, 0, 0, -inf, circle_colour_given | circle_aspect_given);
  circle_draw(320, 240, 5, 1, 0, 0, nan, circle_colour_given | circle_aspect_given);
  EXPECT_EQ(words().pending_error, 0);
  EXPECT_TRUE(drawn().empty());
  // An endless aspect leaves no width: the outline is the vertical diameter.
  circle_draw(320, 240, 5, 1, 0, 0, inf, circle_colour_given | circle_aspect_given);
  for (const auto &[x, y] : drawn()) EXPECT_TRUE(x == 320 && std::abs(y - 240) <= 5) << x << "," << y;
  EXPECT_EQ(at(320, 235), 1);
}

TEST_F(Circle, AHugeCircleCrossingThePageDrawsItsArcThere) {
  // Centred far below the page, its top just reaches row 240.
  const double r = 3e6;
  circle(320, 240 + r, r);
  EXPECT_EQ(at(320, 240), 1);
  for (int32_t x = 0; x < 640; ++x) {
    // The arc falls by (x - 320)^2 / 2r, less than a pixel across the page.
    EXPECT_EQ(at(x, 240) + at(x, 241), 1) << x;
  }
  EXPECT_EQ(drawn().size(), 640u);
}

TEST_F(Circle, AHugeCircleWalkedInStretchesMatchesTheWholeWalk) {
  struct Case {
    double radius, centre_angle, aspect;
    bool full;
  };
  // Circles of millions of pixels whose outline, or arc from 1 to 5, crosses the middle of the page.
  const std::vector<Case> cases = {{1.5e6, 0.3, 1, true},  {2e6, 1.2, 1, true},     {3e6, 2.0, 0.75, true},
                                   {2.5e6, 0.5, 1, false}, {1.2e6, 5.5, 0.5, true}, {4e6, 5.0, 1, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.radius);
    CircleOutline outline;
    outline.centre_x = std::round(320 + c.radius * std::cos(c.centre_angle));
    outline.centre_y = std::round(240 - c.radius * c.aspect * std::sin(c.centre_angle));
    outline.radius_x = c.radius;
    outline.radius_y = c.radius * c.aspect;
    outline.steps = std::trunc(2 * pi * c.radius / 4 + 0.5);
    outline.full = c.full;
    outline.start_angle = 1;
    outline.end_angle = 5;
    ASSERT_GT(outline.steps, circle_whole_walk_steps);
    Page whole;
    page_reset(whole, 12);
    circle_outline_pixels(whole, outline, 1, std::numeric_limits<double>::infinity());
    screen_clear(0, 0, {});
    circle_outline_pixels(page(), outline, 1);
    EXPECT_GT(std::count(whole.pixels().begin(), whole.pixels().end(), 1), 300);
    EXPECT_TRUE(page().pixels() == whole.pixels());
  }
}

// A whole circle's outline is walked once for its radii and then reused: the
// same circles, drawn again in another order and place among others, set
// the pixels of an arc from 0 to a full turn, which is walked every time.
TEST_F(Circle, AWholeCircleDrawnAgainSetsThePixelsOfItsWalk) {
  struct Ring {
    double radius;
    double aspect;
  };
  const std::vector<Ring> rings = {{1, 1},  {3, 1},  {2, 1},   {0.4, 1}, {5.5, 1}, {17, 1},
                                   {38, 1}, {39, 1}, {3, 0.5}, {3, 2},   {6, 1.5}, {20, 0.25}};
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < rings.size(); ++i) {
      const Ring &ring = pass == 0 ? rings[i] : rings[rings.size() - 1 - i];
      SCOPED_TRACE(testing::Message() << "radius " << ring.radius << " aspect " << ring.aspect << " pass " << pass);
      // Partly off the page on the second pass.
      const double x = pass == 0 ? 320 : 5;
      const double y = pass == 0 ? 240 : 478;
      screen_clear(0, 0, {});
      circle_draw(x, y, ring.radius, 1, 0, 0, ring.aspect, circle_colour_given | circle_aspect_given);
      const PixelSet whole = drawn();
      screen_clear(0, 0, {});
      circle_draw(x, y, ring.radius, 1, 0, 2 * pi, ring.aspect,
                  circle_colour_given | circle_start_given | circle_end_given | circle_aspect_given);
      EXPECT_EQ(whole, drawn());
      EXPECT_FALSE(whole.empty());
    }
  }
}

// A whole round circle of a small whole radius about a whole pixel, with
// nothing but its colour given (the plotter's rings), is worked out in whole
// pixels and stamped: the same pixels, last point and draw colour as the
// walk of the same circle as an arc of a full turn, pixel by pixel, about
// every edge and corner of the page, with no glyph waiting, with glyphs
// waiting in the text row of the centre and the one above it, and with one
// waiting only in the row below (which a stamp that looked at its top row
// alone would miss).
TEST_F(Circle, RoundRingsInWholePixelsMatchTheWalk) {
  enum class Glyphs { none, centre_and_above, below };
  const auto draw = [&](double x, double y, double radius, Glyphs glyphs, bool walked) {
    screen_clear(0, 0, {});
    page().draw_colour = 9;
    const int32_t row = std::clamp(static_cast<int32_t>(y) / 16 + 1, 2, 29);
    const int32_t column = std::clamp(static_cast<int32_t>(x) / 8 + 1, 1, 79);
    const auto glyph_at = [&](int32_t at, std::string_view text) {
      cursor_locate(at, column, 0, 0, 0, cursor_row_given | cursor_column_given);
      print_text(text, 0);
    };
    if (glyphs == Glyphs::centre_and_above) {
      glyph_at(row - 1, "Wg");
      glyph_at(row, "Q");
    } else if (glyphs == Glyphs::below) {
      glyph_at(row + 1, "M");
    }
    if (walked)
      circle_draw(x, y, radius, 3, 0, 2 * pi, 0, circle_colour_given | circle_start_given | circle_end_given);
    else
      circle_draw(x, y, radius, 3, 0, 0, 0, circle_colour_given);
    return drawn_state(page());
  };
  for (const double radius : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, -3.0}) {
    for (const double x : {-11.0, -7.0, -3.0, 0.0, 2.0, 3.0, 4.0, 320.0, 633.0, 635.0, 636.0, 639.0, 643.0, 646.0}) {
      for (const double y :
           {-9.0, -7.0, -2.0, 0.0, 3.0, 14.0, 15.0, 16.0, 30.0, 247.0, 253.0, 472.0, 476.0, 479.0, 482.0, 486.0}) {
        for (const Glyphs glyphs : {Glyphs::none, Glyphs::centre_and_above, Glyphs::below}) {
          SCOPED_TRACE(testing::Message()
                       << "radius " << radius << " at " << x << ", " << y << ", glyphs " << static_cast<int>(glyphs));
          EXPECT_TRUE(draw(x, y, radius, glyphs, false) == draw(x, y, radius, glyphs, true));
        }
      }
    }
  }
}

// A centre and radius given in integers take a path of their own that skips
// the tests of wholeness: the same pixels, last point and draw colour as the
// same numbers given as doubles, inside and beyond the kept radii, near the
// 2^30 limit of whole coordinates and with a relative centre.
TEST_F(Circle, IntegerCentresAndRadiiDrawAsTheSameDoubles) {
  const auto draw = [&](auto x, auto y, auto radius, CirclePresence presence) {
    screen_clear(0, 0, {});
    page().draw_colour = 9;
    page().last_x = 5;
    page().last_y = 7;
    circle_draw(x, y, radius, 3, 0, 0, 0, presence);
    return drawn_state(page());
  };
  constexpr int32_t limit = 1 << 30;
  for (const int32_t radius : {0, 1, 3, -3, 7, -7, 8, -8, 40})
    for (const int32_t x : {-12, 0, 320, 646, limit - 1, limit, -limit + 1, -limit})
      for (const int32_t y : {-9, 3, 479, 490, limit - 1, -limit})
        for (const CirclePresence presence : {circle_colour_given, circle_colour_given | circle_centre_relative}) {
          SCOPED_TRACE(testing::Message() << "radius " << radius << " at " << x << ", " << y);
          EXPECT_TRUE(draw(x, y, radius, presence) ==
                      draw(static_cast<double>(x), static_cast<double>(y), static_cast<double>(radius), presence));
        }
}

} // namespace
