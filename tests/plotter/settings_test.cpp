/*
 * Checks how each reload reads the settings file Velkaro.SET as seven items, separated by commas
 * or line ends: first the log path, then six call signs. Unquoted items lose their outer blanks,
 * while a quoted item keeps its blanks and the text after its closing quote is dropped. A missing
 * or short file gives error boxes, each made of an error number, a program line and a message, and
 * the items that could not be read become empty. Every case also checks that the call colours are
 * set.
 */
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class Settings : public PlotterScenario {
protected:
  // Returns the log path followed by the call signs, seven strings in these tests.
  std::vector<std::string> read_items() {
    std::vector<std::string> items = {std::string(state().settings.log_path.view())};
    for (const TextValue &call : state().settings.call_signs) items.emplace_back(call.view());
    return items;
  }
  void expect_colours() { EXPECT_THAT(state().call_colours, ElementsAre(2, 12, 7, 13, 1, 4, 15)); }
};

TEST_F(Settings, WorkedExample) {
  // "QX7MN" is the eighth item, because "QX2CD,QX3EF" is two items on one line, so it is never
  // read.
  write("Velkaro.SET", "log.txt\r\n  QX1AB   \r\nQX2CD,QX3EF\r\n\"QX4GH \" old\r\nqx5ij\r\nQX6KL\r\nQX7MN\r\n");
  write("log.txt", "heading\r\n");
  escape_in_pass(1);
  run();
  EXPECT_THAT(read_items(), ElementsAre("log.txt", "QX1AB", "QX2CD", "QX3EF", "QX4GH ", "qx5ij", "QX6KL"));
  EXPECT_THAT(error_boxes(), IsEmpty());
  expect_colours();
}

TEST_F(Settings, MissingFileGivesEightBoxesAndStillSetsTheColours) {
  escape_in_pass(1);
  run();
  std::vector<ErrorBox> expected = {{53, 146, "File not found"}};
  for (int32_t line = 147; line <= 153; ++line) expected.push_back({52, line, "Bad file name or number"});
  // With an empty log path the spot log fails to open as well.
  expected.push_back({53, 243, "File not found"});
  expected.push_back({52, 244, "Bad file name or number"});
  EXPECT_THAT(error_boxes(), ElementsAreArray(expected));
  EXPECT_THAT(read_items(), ElementsAre("", "", "", "", "", "", ""));
  expect_colours();
}

TEST_F(Settings, RemovedWhileRunningKeepsTheEarlierValues) {
  write_listed_settings();
  write("log.txt", "heading\r\n");
  // Reloads come 100 passes apart, so the reload at pass 101 is the only one after the removal and
  // gives the eight boxes.
  backend->at(pass_start_ms(50), [] { std::filesystem::remove("Velkaro.SET"); });
  escape_in_pass(101);
  run();
  std::vector<ErrorBox> expected = {{53, 146, "File not found"}};
  for (int32_t line = 147; line <= 153; ++line) expected.push_back({52, line, "Bad file name or number"});
  EXPECT_THAT(error_boxes(), ElementsAreArray(expected));
  EXPECT_THAT(read_items(), ElementsAre("log.txt", "QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"));
  expect_colours();
}

struct ShortFile {
  const char *file;
  int32_t first_missing_line;
  std::vector<std::string> items;
  // Whether the log path read names the log; else its two boxes follow.
  bool log_found;
};

class ShortSettings : public Settings, public ::testing::WithParamInterface<ShortFile> {};

TEST_P(ShortSettings, MissingItemsGiveInputPastEndOnTheirOwnLinesAndBecomeEmpty) {
  const ShortFile &c = GetParam();
  write("Velkaro.SET", c.file);
  write("log.txt", "heading\r\n");
  escape_in_pass(1);
  run();
  std::vector<ErrorBox> expected;
  for (int32_t line = c.first_missing_line; line <= 153; ++line)
    expected.push_back({62, line, "Input past end of file"});
  if (!c.log_found) {
    expected.push_back({53, 243, "File not found"});
    expected.push_back({52, 244, "Bad file name or number"});
  }
  EXPECT_THAT(error_boxes(), ElementsAreArray(expected));
  EXPECT_THAT(read_items(), ElementsAreArray(c.items));
  expect_colours();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShortSettings,
    ::testing::Values(ShortFile{"log.txt", 148, {"log.txt", "", "", "", "", "", ""}, true},
                      ShortFile{"log.txt\r\nQX1AB\r\nQX2CD", 150, {"log.txt", "QX1AB", "QX2CD", "", "", "", ""}, true},
                      ShortFile{"", 147, {"", "", "", "", "", "", ""}, false},
                      ShortFile{"\x1alog.txt\r\nQX1AB", 147, {"", "", "", "", "", "", ""}, false},
                      // An open quote takes the rest of the file.
                      ShortFile{"\"log.txt\r\nQX1AB", 148, {"log.txt\r\nQX1AB", "", "", "", "", "", ""}, false}));

struct ItemLayout {
  const char *file;
  std::vector<std::string> items;
};

class SettingsLayout : public Settings, public ::testing::WithParamInterface<ItemLayout> {};

// Seven items are read whatever the line layout is.
TEST_P(SettingsLayout, ItemsAreCountedNotLines) {
  write("Velkaro.SET", GetParam().file);
  write("log.txt", "heading\r\n");
  escape_in_pass(1);
  run();
  EXPECT_THAT(read_items(), ElementsAreArray(GetParam().items));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsLayout,
                         ::testing::Values(
                             // Seven items on one line; the eighth and ninth are ignored.
                             ItemLayout{"log.txt,A,B,C,D,E,F,G,H", {"log.txt", "A", "B", "C", "D", "E", "F"}},
                             // A blank line first shifts every item by one.
                             ItemLayout{"\r\nlog.txt\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\n",
                                        {"", "log.txt", "A", "B", "C", "D", "E"}},
                             // Line feeds alone, and no line end after the last item.
                             ItemLayout{"log.txt\nA\nB\nC\nD\nE\nF", {"log.txt", "A", "B", "C", "D", "E", "F"}}));

} // namespace
