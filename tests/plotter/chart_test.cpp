/*
 * Tests the chart background drawing and the page it leaves after reloads. Each ChartBackground
 * test calls chart_background_draw on the fixture's state s, then reads pixel attributes back with
 * at() and cell text with text_at(). They check the frame, the five grid lines, the hour ticks,
 * the axis labels and the drawing state the call leaves behind. ChartReloads runs a whole scenario
 * instead and compares page bytes kept in two passes.
 */
#include "platform/page/screen.h"
#include "plotter_sections.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ChartBackground = PlotterSections;

TEST_F(ChartBackground, PixelsOfFrameGridTicksAndLegendFrame) {
  chart_background_draw(s);
  struct Pixel {
    int32_t x;
    int32_t y;
    uint8_t attribute;
  };
  const std::vector<Pixel> pixels = {// The frame's corners, and the white area inside it.
                                     {30, 24, 8},
                                     {612, 365, 8},
                                     {31, 25, 14},
                                     {611, 364, 14},
                                     // The -30 dB grid line crosses the frame and sticks out three pixels left of it.
                                     {30, 344, 7},
                                     {612, 344, 7},
                                     {27, 344, 7},
                                     {30, 343, 8},
                                     {26, 344, 0},
                                     // Ticks keep their top two pixels; the hours text covers the lower two.
                                     {32, 366, 8},
                                     {32, 367, 8},
                                     {608, 367, 8},
                                     {32, 368, 0},
                                     {32, 369, 0},
                                     {608, 369, 0},
                                     {33, 366, 0},
                                     // The legend's frame.
                                     {30, 395, 8},
                                     {612, 465, 8}};
  for (const Pixel &p : pixels) EXPECT_EQ(at(p.x, p.y), p.attribute) << p.x << "," << p.y;
}

TEST_F(ChartBackground, GridLinesRunFrom27To612AndTicksStandEvery24Pixels) {
  chart_background_draw(s);
  // The five grid lines lie 64 pixels apart, and each starts at x 27, three pixels left of the
  // frame, so x 26 must stay 0.
  for (int32_t y : {344, 280, 216, 152, 88}) {
    EXPECT_EQ(at(26, y), 0) << y;
    for (int32_t x = 27; x <= 612; ++x) ASSERT_EQ(at(x, y), 7) << x << "," << y;
  }
  for (int32_t x = 30; x <= 612; ++x) {
    // Ticks stand at x = 32, 56, … 608: (608 − 32) / 24 = 24 steps, so 25 ticks, which is the
    // hour_tick count checked below.
    const bool tick = x >= 32 && x <= 608 && (x - 32) % 24 == 0;
    for (int32_t y : {366, 367}) ASSERT_EQ(at(x, y), tick ? 8 : 0) << x << "," << y;
  }
  EXPECT_EQ(s.hour_tick, 25);
}

TEST_F(ChartBackground, AxisTextsStandInTheirCells) {
  chart_background_draw(s);
  struct Label {
    int32_t row;
    const char *text;
  };
  const std::vector<Label> labels = {{22, "-30"}, {20, "-25"}, {18, "-20"}, {16, "-15"}, {14, "-10"}, {12, "- 5"},
                                     {10, "  0"}, {8, "+ 5"},  {6, "+10"},  {4, "+15"},  {3, " dB"},  {23, "SNR"}};
  // Each label fills columns 1 to 3 of its row, two rows per 5 dB step; row 22 spans y 336 to 351
  // and so holds the −30 dB grid line at y 344.
  for (const Label &label : labels) EXPECT_EQ(text_at(label.row, 1, 3), label.text) << label.row;
  EXPECT_EQ(text_at(24, 4, 76), "00    02    04    06    08    10    12    14    16    18    20    22     hrs");
}

TEST_F(ChartBackground, LeavesForeground15TheCursorOnRow23Column4AndTheLastPointOfTheLegendFrame) {
  // A foreground of 4 set beforehand shows that the draw itself leaves foreground 15 rather than
  // keeping what was set.
  colour_set(4, 0, 0, colour_foreground_given);
  chart_background_draw(s);
  EXPECT_EQ(page().foreground, 15u);
  EXPECT_EQ(page().background, 0u);
  EXPECT_EQ(page().cursor_row, 23);
  EXPECT_EQ(page().cursor_column, 4);
  EXPECT_FALSE(page().cursor_held);
  EXPECT_EQ(page().last_x, 612.0f);
  EXPECT_EQ(page().last_y, 395.0f);
  EXPECT_EQ(page().draw_colour, 8u);
}

class ChartReloads : public PlotterScenario {};

TEST_F(ChartReloads, TwoReloadsWithoutSpotsGiveTheSamePage) {
  write_listed_settings();
  write("log.txt", "Spot log\r\n");
  std::vector<uint8_t> first;
  std::vector<uint8_t> second;
  // Passes 2 and 102 come after the reloads of passes 1 and 101; with a log holding no spot
  // records, their pages must match byte for byte.
  keep_page_at_pass(2, first);
  keep_page_at_pass(102, second);
  escape_in_pass(102);
  run();
  // Without this check, two empty vectors would compare equal and the test would pass with nothing
  // kept.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second);
  // Nothing was printed after the axis labels.
  EXPECT_EQ(text_at(23, 1, 3), "SNR");
}

} // namespace
