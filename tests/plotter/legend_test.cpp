#include "mark_pixels.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Legend : public PlotterScenario {
protected:
  // The attributes of the ink of the cell, the background left out.
  std::set<uint8_t> ink(int32_t row, int32_t column) {
    std::set<uint8_t> attributes;
    for (int32_t y = 16 * (row - 1); y < 16 * row; ++y)
      for (int32_t x = 8 * (column - 1); x < 8 * column; ++x)
        if (at(x, y) != 0) attributes.insert(at(x, y));
    return attributes;
  }
  // Reloads once with these settings and a log without records.
  void reload_once(const std::vector<std::string> &call_signs) {
    write_settings("log.txt", call_signs);
    write("log.txt", "Spot log\r\n");
    escape_in_pass(2);
    run();
  }
};

struct Place {
  int32_t row;
  int32_t column;
  int32_t centre_x;
  int32_t centre_y;
  uint8_t attribute;
  uint32_t shows;
};

const std::vector<Place> places = {{26, 12, 78, 407, 2, 0x00AA00},  {27, 12, 78, 423, 12, 0xFF5555},
                                   {28, 12, 78, 439, 7, 0xAAAAAA},  {26, 25, 182, 407, 13, 0xFF55FF},
                                   {27, 25, 182, 423, 1, 0x0000AA}, {28, 25, 182, 439, 4, 0xAA0000}};

TEST_F(Legend, SixCallSignsInTheirColoursEachBesideItsSample) {
  const std::vector<std::string> call_signs = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};
  reload_once(call_signs);
  EXPECT_THAT(error_boxes(), IsEmpty());
  for (size_t k = 0; k < places.size(); ++k) {
    const Place &p = places[k];
    SCOPED_TRACE(call_signs[k]);
    EXPECT_EQ(text_at(p.row, p.column, 5), call_signs[k]);
    EXPECT_EQ(ink(p.row, p.column), std::set<uint8_t>{p.attribute});
    const PixelSet rings = ring_pixels(p.centre_x, p.centre_y);
    EXPECT_EQ(rings.size(), 32u);
    for (const auto &[x, y] : square_pixels(p.centre_x, p.centre_y)) {
      const bool ring = rings.contains({x, y});
      EXPECT_EQ(at(x, y), ring ? p.attribute : 0) << x << "," << y;
    }
    EXPECT_EQ(colour(p.centre_x + 3, p.centre_y), p.shows);
    // The centre is never set: it shows the cream background.
    EXPECT_EQ(colour(p.centre_x, p.centre_y), 0xFFFBCFu);
  }
}

TEST_F(Legend, OtherLabelInBlackWithItsSinglePixelAndAnEmptyField) {
  reload_once({"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  EXPECT_EQ(text_at(29, 12, 6), "Other:");
  EXPECT_EQ(ink(29, 12), std::set<uint8_t>{15});
  EXPECT_EQ(colour(78, 455), 0x000000u);
  for (const auto &[x, y] : square_pixels(78, 455)) {
    const bool centre = x == 78 && y == 455;
    EXPECT_EQ(at(x, y), centre ? 15 : 0) << x << "," << y;
  }
  EXPECT_EQ(text_at(29, 18, 57), std::string(57, ' '));
}

TEST_F(Legend, TheOtherFieldIsBlankedAtEveryReload) {
  write_listed_settings();
  write("log.txt", "h\r\n" + spot_record("ZZ9ZZ", "01:00", "-5"));
  std::string first;
  backend->at(pass_start_ms(2), [this, &first] { first = text_at(29, 19, 6); });
  // Before the second reload the unlisted station leaves the log.
  backend->at(pass_start_ms(50), [this] { write("log.txt", "h\r\n" + spot_record("QX1AB", "01:00", "-5")); });
  escape_in_pass(102);
  run();
  EXPECT_EQ(first, "ZZ9ZZ ");
  EXPECT_EQ(text_at(29, 12, 63), "Other: " + std::string(56, ' '));
}

TEST_F(Legend, AnEmptyCallSignPrintsNothingAndItsSampleIsDrawn) {
  // Five call signs: the sixth is empty after an error box for line 153.
  write("Velkaro.SET", "log.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\n");
  write("log.txt", "Spot log\r\n");
  escape_in_pass(2);
  run();
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 153, "Input past end of file"}));
  EXPECT_EQ(text_at(28, 25, 5), "     ");
  for (const auto &[x, y] : ring_pixels(182, 439)) EXPECT_EQ(at(x, y), 4) << x << "," << y;
}

TEST_F(Legend, NothingBlanksTheCallSignRowsSoAShorterCallSignLeavesTheTailOfTheLonger) {
  write_settings("log.txt", {"QX1ABCDE", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  write("log.txt", "Spot log\r\n");
  backend->at(pass_start_ms(50), [this] {
    write_settings("log.txt", {"ZZ1", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  });
  escape_in_pass(102);
  run();
  EXPECT_EQ(text_at(26, 12, 9), "ZZ1ABCDE ");
}

TEST_F(Legend, EqualCallSignsShowAtBothPlacesInTheirOwnColours) {
  reload_once({"QX1AB", "QX9ZZ", "QX3EF", "QX4GH", "QX9ZZ", "QX6KL"});
  EXPECT_EQ(text_at(27, 12, 5), "QX9ZZ");
  EXPECT_EQ(text_at(27, 25, 5), "QX9ZZ");
  EXPECT_EQ(ink(27, 12), std::set<uint8_t>{12});
  EXPECT_EQ(ink(27, 25), std::set<uint8_t>{1});
}

TEST_F(Legend, ALongLeftCallSignRunsUnderTheRightSampleAndTheRightCallSign) {
  reload_once({"ABCDEFGHIJKLMN", "QX2CD", "QX3EF", "Q", "QX5IJ", "QX6KL"});
  EXPECT_EQ(text_at(26, 12, 11), "ABCDEFGHIJK");
  // The right place's call sign, printed later, replaced the fourteenth character.
  EXPECT_EQ(text_at(26, 25, 2), "Q ");
  EXPECT_EQ(ink(26, 25), std::set<uint8_t>{13});
  // Its sample was drawn over the twelfth and thirteenth.
  for (const auto &[x, y] : ring_pixels(182, 407)) EXPECT_EQ(at(x, y), 13) << x << "," << y;
}

TEST_F(Legend, ACallSignPastColumnEightyStartsOnTheNextRowAndContinuesOnTheOneAfter) {
  std::string long_call_sign;
  for (int i = 0; i < 90; ++i) long_call_sign.push_back(static_cast<char>('A' + i % 26));
  reload_once({long_call_sign, "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  // It does not fit after column 12 of row 26, so it starts on row 27 at
  // column 1 and runs on to row 28; the later places print over it, and the
  // legend frame (columns 4 and 77) and the samples are drawn over it.
  EXPECT_EQ(text_at(26, 12, 5), "     ");
  EXPECT_EQ(text_at(27, 5, 5), long_call_sign.substr(4, 5));
  EXPECT_EQ(text_at(27, 12, 5), "QX2CD");
  EXPECT_EQ(text_at(27, 30, 47), long_call_sign.substr(29, 47));
  EXPECT_EQ(text_at(28, 5, 5), long_call_sign.substr(84, 5));
  EXPECT_EQ(ink(28, 5), std::set<uint8_t>{2});
  EXPECT_EQ(text_at(28, 12, 5), "QX3EF");
}

} // namespace
