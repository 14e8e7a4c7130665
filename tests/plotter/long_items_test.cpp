// Items of many rows, as a log holds after a power cut or as a careless
// settings file holds them: the screen after the first reload, pixel for
// pixel against pictures that the code before printing owed its scrolls made
// of the same files (tests/fixtures/long-items/). Printing them scrolls the
// text window row after row, clears the page and moves the cursor about;
// however that work is put off, the screen must come out the same. The
// pictures are made anew as the golden screen's are, with
// VELKARO_UPDATE_GOLDEN=1.

#include "support/fixture_picture.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::IsEmpty;

namespace {

struct LongItemCase {
  std::string name;
  std::vector<std::string> call_signs; // of the settings file
  std::string log;
};

std::string repeated(const std::string &piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

const std::vector<std::string> listed = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};

// A log of a few ordinary records around one of `call_sign`, `time`.
std::string log_around(const std::string &call_sign, const std::string &time = "12:30") {
  return "Spot log\r\n" + spot_record("QX1AB", "07:45", "-12") + spot_record(call_sign, time, "3") +
         spot_record("QX2CD", "12:30", "3") + spot_record("QO7ZZ", "18:10", "-20");
}

class LongItems : public PlotterScenario, public ::testing::WithParamInterface<LongItemCase> {};

TEST_P(LongItems, ShowTheScreenTheyShowedBefore) {
  write_settings("log.txt", GetParam().call_signs);
  write("log.txt", GetParam().log);
  // The first reload, then the close button, as bench/velkaro_render_log runs it.
  backend->close_button_at(pass_start_ms(1) + 1);
  run();
  EXPECT_THAT(error_boxes(), IsEmpty());

  expect_fixture_picture(frame(), "long-items/" + std::string(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongItems,
    ::testing::Values(
        LongItemCase{"ZeroBytes", listed, log_around(std::string(250'000, '\0'))},
        LongItemCase{
            "Glyphs", listed,
            log_around(repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3000), "12:30" + std::string(5000, '~'))},
        // Quoted, an item holds line ends.
        LongItemCase{"LineEndsInQuotes", listed,
                     log_around("\"" + repeated("ab\r\ncd\n\rx", 3000) + "\"", "\"1\n2:\r30\"")},
        // In the time, which the Other list does not show again.
        LongItemCase{
            "FormFeedsTabsAndCursorMoves", listed,
            log_around("QO1FF", "\"12:30" +
                                    repeated("\x0c" + std::string(100, 'f') +
                                                 "\t\x1c\x1c\x1d\x1e\x1f\x0bhome\x1f\x1f\t\n\r" + std::string(80, 'g'),
                                             400) +
                                    std::string(3000, '\x1d') + std::string(500, '\x1e') + "end\"")},
        // From column 50, 31 bytes reach column 80 exactly; so do 31 and
        // forty rows more.
        LongItemCase{"EndingInColumn80", listed,
                     log_around(std::string(31, 'e')) + spot_record(std::string(31 + 80 * 40, 'r'), "20:00", "0")},
        LongItemCase{"LongCallSignsInTheSettings",
                     {std::string(100'000, 'K'), "QX2CD", std::string(20'000, '\0'), "QX4GH",
                      repeated("\x0c\x1f" + std::string(90, 'y'), 200), "QX6KL"},
                     log_around("QX5IJ")}),
    CaseName{});

} // namespace
