#include "plotter_sections.h"

#include "plotter/spot_pixels.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SpotPosition : public PlotterSections {
protected:
  // The pixel at which the spot of this time and SNR is drawn.
  std::pair<int32_t, int32_t> place(const char *time_text, int16_t snr) {
    s.spot.time_text = time_text;
    s.spot.snr = snr;
    spot_place(s);
    return {s.plot_x0 + s.spot_dx, s.plot_y0 - s.spot_dy};
  }
};

TEST_F(SpotPosition, TimesAndSnrsGiveTheirChartPixels) {
  struct Case {
    const char *time_text;
    const char *hour_text;
    const char *minute_text;
    int16_t snr;
    int32_t x;
    int32_t y;
  };
  const std::vector<Case> cases = {
      {"00:00", "00", "00", -30, 32, 343},
      {"00:01", "00", "01", -10, 32, 215},
      {"00:02", "00", "02", -1, 33, 157},
      {"11:58", "11", "58", 0, 319, 151},
      {"11:59", "11", "59", 1, 320, 145},
      {"12:30", "12", "30", 2, 332, 138},
      {"23:59", "23", "59", 10, 608, 87},
      {"12:30:45", "12", "30", 15, 332, 55},
      {"12h30", "12", "30", -33, 332, 362},
      {" 9:30", " 9", "30", 19, 260, 29},
      {"9:30", "9:", "0", 20, 248, 23},
      {"1230", "12", "0", -34, 320, 369},
      {"12:3", "12", "3", 0, 321, 151},
      {"12", "12", "", 0, 320, 151},
      {"", "", "", 0, 32, 151},
      {"ab:cd", "ab", "cd", 0, 32, 151},
      {"25:00", "25", "00", 0, 632, 151},
      {"-1:00", "-1", "00", 0, 8, 151},
      // Nothing reaches a half: a point and 1 with a point and 2 is 2.48.
      {".1:.2", ".1", ".2", 0, 34, 151},
      // The 16-bit extremes put the spot far off the page.
      {"00:00", "00", "00", 32767, 32, -209558},
      {"00:00", "00", "00", -32768, 32, 209866},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.time_text) + " " + std::to_string(c.snr));
    EXPECT_EQ(place(c.time_text, c.snr), std::make_pair(c.x, c.y));
    EXPECT_EQ(std::string(s.hour_text.view()), c.hour_text);
    EXPECT_EQ(std::string(s.minute_text.view()), c.minute_text);
    EXPECT_EQ(std::string(s.spot.time_text.view()), c.time_text);
  }
}

// Whole hours and minutes give 24 pixels an hour and round(0.4 x minutes),
// never a half; every SNR gives round(6.4 x SNR) pixels above 0 dB, never a
// half either, so the double nearest 6.4 changes no result.
TEST_F(SpotPosition, EveryTimeOfTheDayAndEverySnrFollowTheExactDecimalRule) {
  for (int32_t hour = 0; hour < 24; ++hour)
    for (int32_t minute = 0; minute < 60; ++minute) {
      char time[8];
      std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
      ASSERT_EQ(place(time, 0).first, 32 + 24 * hour + (4 * minute + 5) / 10) << time;
    }
  const auto floor_div = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  for (int32_t snr = -32768; snr <= 32767; ++snr)
    ASSERT_EQ(place("00:00", static_cast<int16_t>(snr)).second, 151 - floor_div(64 * int64_t{snr} + 5, 10)) << snr;
}

// The integer rounding of the time's x against the extended formula for
// every text it takes, all texts of one or two digits, and texts beside them
// that it leaves to the formula.
TEST(TimePixels, EveryTextOfOneOrTwoDigitsGivesTheExtendedFormulasPixel) {
  std::vector<std::string> digit_texts;
  for (char a = '0'; a <= '9'; ++a) {
    digit_texts.push_back(std::string(1, a));
    for (char b = '0'; b <= '9'; ++b) digit_texts.push_back(std::string{a, b});
  }
  for (const std::string &hour : digit_texts)
    for (const std::string &minute : digit_texts) {
      const TextValue hour_text(hour);
      const TextValue minute_text(minute);
      ASSERT_EQ(time_pixels(hour_text, minute_text), time_pixels_extended(hour_text, minute_text))
          << hour << ":" << minute;
    }
  struct Case {
    const char *hour;
    const char *minute;
    int32_t x;
  };
  const std::vector<Case> others = {
      {"", "", 0},       {"12", "", 288}, {"", "30", 12},  {" 9", "30", 228}, {"9:", "0", 216},
      {"-1", "00", -24}, {".1", ".2", 2}, {"1.", "5", 26}, {"ab", "cd", 0},   {"123", "5", 2954},
  };
  for (const Case &c : others) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    EXPECT_EQ(time_pixels(c.hour, c.minute), c.x);
    EXPECT_EQ(time_pixels(c.hour, c.minute), time_pixels_extended(c.hour, c.minute));
  }
}

// The SNR's y as its statement writes it: SNR x 6.4 (the double nearest
// 6.4) + 194 in the extended format, rounded halves to even.
int32_t snr_pixels_extended(int16_t snr) {
  const long double y = static_cast<long double>(snr) * static_cast<long double>(6.4) + static_cast<long double>(194.0);
  return static_cast<int32_t>(number_round_int64(y));
}

TEST(SnrPixels, EverySixteenBitSnrGivesTheExtendedFormulasPixel) {
  for (int32_t snr = -32768; snr <= 32767; ++snr)
    ASSERT_EQ(snr_pixels(static_cast<int16_t>(snr)), snr_pixels_extended(static_cast<int16_t>(snr))) << snr;
}

class SpotClassification : public PlotterSections {
protected:
  void classify(const std::vector<std::string> &settings, const char *call_sign) {
    for (size_t k = 0; k < settings.size(); ++k) s.settings.call_signs[k] = settings[k];
    s.spot.call_sign = call_sign;
    // What the record before left behind must not count.
    s.spot_colour = 99;
    s.spot_known = 99;
    spot_classify(s);
  }
};

TEST_F(SpotClassification, AnExactMatchTakesItsEntrysColourAndTheLastEqualEntryWins) {
  struct Case {
    std::vector<std::string> settings;
    const char *call_sign;
    int32_t colour;
    int32_t known;
  };
  const std::vector<std::string> six = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};
  const std::vector<Case> cases = {
      {six, "QX1AB", 2, 1},
      {six, "QX2CD", 12, 1},
      {six, "QX3EF", 7, 1},
      {six, "QX4GH", 13, 1},
      {six, "QX5IJ", 1, 1},
      {six, "QX6KL", 4, 1},
      // Letter case and blanks count.
      {six, "qx1ab", 15, 0},
      {six, "QX1AB ", 15, 0},
      {six, " QX1AB", 15, 0},
      {six, "QX1A", 15, 0},
      // Entries 2 and 5 alike: entry 5's colour.
      {{"QX1AB", "QX9ZZ", "QX3EF", "QX4GH", "QX9ZZ", "QX6KL"}, "QX9ZZ", 1, 1},
      // An empty call sign matches only an empty entry.
      {six, "", 15, 0},
      {{"QX1AB", "QX2CD", "", "", "", ""}, "", 4, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.call_sign + "\"");
    classify(c.settings, c.call_sign);
    EXPECT_EQ(s.spot_colour, c.colour);
    EXPECT_EQ(s.spot_known, c.known);
  }
}

} // namespace
