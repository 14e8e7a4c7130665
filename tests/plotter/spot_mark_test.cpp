/*
 * Tests how the plotter marks each spot-log record on the page and keeps its Other list. Each
 * SpotMark test writes a log, runs the program through one reload, and then reads page attributes,
 * palette colours, the plotter's other_calls and the 56 cells from row 29, column 19 that show
 * that list. Listed call signs get a 33-pixel dot in their entry's colour, while unlisted ones get
 * one pixel of attribute 15 and join the Other list. The parameterised suites check that list
 * against fixed strings and against unbounded_other_list, a plain model cut to 56 bytes.
 */
#include "mark_pixels.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <vector>

using ::testing::IsEmpty;

namespace {

// Every SpotMark test starts with the six listed call signs and log.txt already in the settings
// file, so a test only writes the log.
class SpotMark : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_listed_settings();
  }
  // The header line puts the records on the log's second line; reload_once then writes log.txt,
  // presses Escape in pass 2 and runs the program until it stops.
  void reload_records(const std::string &records) { reload_once("Spot log\r\n" + records); }
  // The list is copied into a std::string so that EXPECT_EQ compares its bytes with the expected
  // literal.
  std::string other_calls() { return std::string(state().other_calls.view()); }
};

// 06:00 is x 176 and -5 dB is y 183, away from every grid line.
constexpr int32_t x_0600 = 176;
constexpr int32_t y_minus5 = 183;

TEST_F(SpotMark, AListedSpotIsA33PixelDotInItsColourWithTheDiagonalsLeft) {
  const std::vector<std::pair<const char *, uint8_t>> listed = {{"QX1AB", 2},  {"QX2CD", 12}, {"QX3EF", 7},
                                                                {"QX4GH", 13}, {"QX5IJ", 1},  {"QX6KL", 4}};
  std::string records;
  // Record k is at hour k+1, so the hours run from 01:00 to 06:00; k stays below 9, so "0" plus
  // one digit is always a two-digit hour.
  for (size_t k = 0; k < listed.size(); ++k)
    records += spot_record(listed[k].first, "0" + std::to_string(k + 1) + ":00", "-5");
  reload_records(records);
  EXPECT_THAT(error_boxes(), IsEmpty());
  for (size_t k = 0; k < listed.size(); ++k) {
    // The x axis gives 24 pixels an hour from x 32: record 0 at 01:00 is x 56, and record 5 at
    // 06:00 is x 176, x_0600.
    const int32_t x = 32 + 24 * static_cast<int32_t>(k + 1);
    SCOPED_TRACE(listed[k].first);
    const PixelSet dot = dot_pixels(x, y_minus5);
    ASSERT_EQ(dot.size(), 33u);
    // Inside the square around the centre, the dot's pixels take the entry's colour and every
    // other pixel keeps 14, the corners of the square included.
    for (const auto &[px, py] : square_pixels(x, y_minus5))
      EXPECT_EQ(at(px, py), dot.contains({px, py}) ? listed[k].second : 14) << px << "," << py;
  }
  // Listed spots leave the Other list empty and its field blank.
  EXPECT_EQ(other_calls(), "");
  EXPECT_EQ(text_at(29, 19, 56), std::string(56, ' '));
}

TEST_F(SpotMark, AnUnlistedSpotIsOneBlackPixelAndGoesOnTheOtherList) {
  reload_records(spot_record("ZZ9ZZ", "06:00", "-5"));
  for (const auto &[x, y] : square_pixels(x_0600, y_minus5)) {
    const bool centre = x == x_0600 && y == y_minus5;
    EXPECT_EQ(at(x, y), centre ? 15 : 14) << x << "," << y;
  }
  // Attribute 15 shows black through the palette.
  EXPECT_EQ(colour(x_0600, y_minus5), 0x000000u);
  // Each entry in the list ends with one blank.
  EXPECT_EQ(other_calls(), "ZZ9ZZ ");
  EXPECT_EQ(text_at(29, 19, 56), "ZZ9ZZ" + std::string(51, ' '));
}

TEST_F(SpotMark, LaterMarksCoverEarlierOnes) {
  reload_records(spot_record("QX1AB", "06:00", "-5") + spot_record("QX6KL", "06:00", "-5") +
                 spot_record("ZZ9ZZ", "06:00", "-5"));
  // The unlisted pixel is drawn last, so it covers the centres of both listed dots.
  EXPECT_EQ(at(x_0600, y_minus5), 15);
  // A pixel of the dot away from the centre shows QX6KL's colour 4 over QX1AB's 2.
  EXPECT_EQ(at(x_0600 + 3, y_minus5), 4);
}

// One case: name is the case's name, call_signs are the log's records in order, and list is the
// expected other_calls.
struct OtherList {
  const char *name;
  std::vector<std::string> call_signs;
  std::string list;
};

class OtherCalls : public SpotMark, public ::testing::WithParamInterface<OtherList> {};

TEST_P(OtherCalls, ACallSignIsAddedUnlessTheListHoldsItsBytesAnywhere) {
  std::string records;
  for (const std::string &call : GetParam().call_signs) records += spot_record(call, "06:00", "-5");
  reload_records(records);
  EXPECT_EQ(other_calls(), GetParam().list);
  // The field shows the first 56 bytes of the list, padded with blanks.
  const std::string shown = GetParam().list.substr(0, 56);
  EXPECT_EQ(text_at(29, 19, 56), shown + std::string(56 - shown.size(), ' '));
}

// The cases work as follows. "QA1" and "A1Z" lie inside "QA1ZZ ", and "B C" lies across the blank
// of "AB CD ", so none of them is added. An empty call sign joins only an empty list, which gives
// " ". The sixth case builds six ten-byte entries, 60 bytes in all, and "GN6" is found inside
// them.
INSTANTIATE_TEST_SUITE_P(
    Lists, OtherCalls,
    ::testing::Values(
        OtherList{"OncePerReload", {"ZZ9ZZ", "YY8YY", "ZZ9ZZ", "ZZ9ZZ"}, "ZZ9ZZ YY8YY "},
        OtherList{"LetterCaseCounts", {"ab1cd", "AB1CD"}, "ab1cd AB1CD "},
        OtherList{"InsideALongerOne", {"QA1ZZ", "QA1", "A1Z"}, "QA1ZZ "},
        OtherList{"AcrossTheBlank", {"AB", "CD", "B C"}, "AB CD "}, OtherList{"EmptyIntoAnEmptyList", {"", "X"}, " X "},
        OtherList{"EmptyIsInAnyOtherList", {"X", ""}, "X "},
        // Listed call signs never reach the list.
        OtherList{"ListedStaysOff", {"QX1AB", "QX1A", "QX1AB"}, "QX1A "},
        // 60 bytes: the sixth call sign is shown cut, and still counts as present.
        OtherList{"OnlyTheFirst56BytesShow",
                  {"CALLSIGN1", "CALLSIGN2", "CALLSIGN3", "CALLSIGN4", "CALLSIGN5", "CALLSIGN6", "CALLSIGN6", "GN6"},
                  "CALLSIGN1 CALLSIGN2 CALLSIGN3 CALLSIGN4 CALLSIGN5 CALLSIGN6 "}),
    CaseName());

// The Other list kept without a bound, the plain way: each unlisted call
// sign searched for in the whole list, as text_find does, and appended when
// it is absent.
std::string unbounded_other_list(const std::vector<std::string> &call_signs) {
  std::string list;
  for (const std::string &call : call_signs) {
    // An empty list holds nothing, not even the empty call sign. In any other list, the empty call
    // sign always counts as present. For example, {"", "X"} gives " " and then " X ".
    const bool present = !list.empty() && (call.empty() || list.find(call) != std::string::npos);
    // Listed call signs are not skipped here, so the sequences given to this model hold none of
    // QX1AB to QX6KL.
    if (!present) list += call + " ";
  }
  return list;
}

// Call signs of one to six of a few letters: many lie inside earlier ones.
std::vector<std::string> few_letter_call_signs(unsigned seed, int count) {
  // A fixed seed gives the same 300 call signs on every run, so a failing case can be repeated.
  std::mt19937 random(seed);
  std::vector<std::string> calls;
  for (int i = 0; i < count; ++i) {
    std::string call;
    const size_t length = 1 + random() % 6;
    // Three bytes allow only 3 + 9 + 27 + 81 + 243 + 729 = 1092 distinct call signs of lengths 1
    // to 6.
    for (size_t k = 0; k < length; ++k) call.push_back("AB1"[random() % 3]);
    calls.push_back(call);
  }
  return calls;
}

struct OtherSequence {
  const char *name;
  std::vector<std::string> call_signs;
};

class OtherField : public SpotMark, public ::testing::WithParamInterface<OtherSequence> {};

TEST_P(OtherField, ShowsTheFirst56BytesOfTheUnboundedList) {
  std::string records;
  for (const std::string &call : GetParam().call_signs) records += spot_record(call, "06:00", "-5");
  reload_records(records);
  // Even call signs longer than the field raise no error box.
  EXPECT_THAT(error_boxes(), IsEmpty());
  const std::string shown = unbounded_other_list(GetParam().call_signs).substr(0, 56);
  EXPECT_EQ(text_at(29, 19, 56), shown + std::string(56 - shown.size(), ' '));
}

// In "FiftyFiveThenMore", six eight-byte entries make 48 bytes and "CALL07 " brings the list to
// 55. Adding "X " crosses byte 56, so only the "X" fits and its blank is cut.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OtherField,
    ::testing::Values(
        OtherSequence{"SubstringsOfEarlierCalls", {"QA1ZZ", "A1Z", "QA1", "ZZ", "Z Q", "ZZ QB", "QA1ZZ QB2"}},
        // Six calls of nine bytes and a blank: the sixth crosses byte 56.
        OtherSequence{"CrossingByte56",
                      {"CALLSIGN1", "CALLSIGN2", "CALLSIGN3", "CALLSIGN4", "CALLSIGN5", "CALLSIGN6", "GN6 C", "NEWCALL",
                       "CALLSIGN7", "N1 CALLS"}},
        // Seven calls of seven bytes and a blank fill the field exactly.
        OtherSequence{"ExactlyFilling56",
                      {"CALL001", "CALL002", "CALL003", "CALL004", "CALL005", "CALL006", "CALL007", "CALL008", "L00"}},
        OtherSequence{"FiftyFiveThenMore",
                      {"CALL001", "CALL002", "CALL003", "CALL004", "CALL005", "CALL006", "CALL07", "X", "Y", "CALL07"}},
        OtherSequence{"OneCallLongerThanTheField", {std::string(70, 'Q'), "QQ", "ZZ9ZZ", std::string(80, 'Q')}},
        OtherSequence{"EmptyCallSigns", {"", "A", "", "B", "A B"}},
        OtherSequence{"GeneratedFromFewLetters", few_letter_call_signs(3, 300)},
        OtherSequence{"GeneratedFromFewLettersAgain", few_letter_call_signs(8, 300)}),
    CaseName());

// The first reload draws three spots. At pass 50 the log is rewritten with no records, so a later
// reload finds none before Escape in pass 102 ends the run.
TEST_F(SpotMark, TheWhiteAreaErasesLastReloadsMarksAndWhatLiesOutsideItStays) {
  // 06:00 at +20 dB is y 23, its dot reaching above the white area; 25:00 at
  // 0 dB is x 632, right of it.
  write("log.txt", "h\r\n" + spot_record("QX1AB", "06:00", "-5") + spot_record("QX1AB", "06:00", "20") +
                       spot_record("ZZ9ZZ", "25:00", "0"));
  int32_t first_top = -1;
  // The lambda runs inside run() at pass 2's virtual time, while first_top is still alive, and
  // records the top of the +20 dB dot before any clearing.
  backend->at(pass_start_ms(2), [this, &first_top] { first_top = at(x_0600, 23); });
  backend->at(pass_start_ms(50), [this] { write("log.txt", "Spot log\r\n"); });
  escape_in_pass(102);
  run();
  // The dot at y 23 was first drawn in QX1AB's colour 2.
  EXPECT_EQ(first_top, 2);
  for (const auto &[x, y] : square_pixels(x_0600, y_minus5)) EXPECT_EQ(at(x, y), 14) << x << "," << y;
  for (const auto &[x, y] : dot_pixels(x_0600, 23)) {
    // Rows above 24 lie outside the cleared area and keep colour 2; row 24 is expected at
    // attribute 8, and the rows below at 14 like the rest of the cleared area.
    const uint8_t expected = y < 24 ? 2 : y == 24 ? 8 : 14;
    EXPECT_EQ(at(x, y), expected) << x << "," << y;
  }
  // 25:00 at 0 dB is pixel 632,151, outside the area, so its unlisted pixel stays.
  EXPECT_EQ(at(632, 151), 15);
}

struct FieldMark {
  const char *name;
  std::string records;
  // Tells whether QX1AB's dot in the field keeps colour 2 or reads 0 after the run.
  bool dot_stays;
};

class MarkInTheOtherField : public SpotMark, public ::testing::WithParamInterface<FieldMark> {};

TEST_P(MarkInTheOtherField, IsPaintedOverByTheNextClearingOfTheField) {
  // -47 dB is y 452, on row 29; 12:00 is x 320, column 41, inside the field
  // and right of what the list shows.
  reload_records(spot_record("QX1AB", "12:00", "-47") + GetParam().records);
  // With no unlisted spot after the dot, the field is never cleared. ZZ9ZZ joins the Other list,
  // and the clearing that follows paints the dot over with 0.
  for (const auto &[x, y] : dot_pixels(320, 452)) EXPECT_EQ(at(x, y), GetParam().dot_stays ? 2 : 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Logs, MarkInTheOtherField,
                         ::testing::Values(FieldMark{"NoUnlistedSpotAfterIt", spot_record("QX2CD", "18:00", "0"), true},
                                           FieldMark{"AnUnlistedSpotAfterIt", spot_record("ZZ9ZZ", "18:00", "0"),
                                                     false}),
                         CaseName());

// The y value comes from 151 - floor((64 x 24 + 5) / 10) = 151 - 154 = -3. The x value comes from
// 32 + 24 x -2 = -16, so the ring reaches no further right than x -13.
TEST_F(SpotMark, MarksAtTheEdgeOfThePageAreClippedPixelByPixel) {
  // +24 dB is y -3: only the bottom of the radius-3 ring reaches row 0.
  // -2:00 is x -16: the whole dot lies off the page.
  reload_records(spot_record("QX1AB", "06:00", "24") + spot_record("QX1AB", "-2:00", "0"));
  EXPECT_THAT(error_boxes(), IsEmpty());
  for (int32_t x = 0; x < 640; ++x) {
    // Row 0 holds only the ring's bottom, x 175 to 177.
    const bool ring = x >= x_0600 - 1 && x <= x_0600 + 1;
    EXPECT_EQ(at(x, 0), ring ? 2 : 0) << x;
    // Row 1 keeps attribute 0, which shows that the rest of the dot, from row 1 upward to row -6,
    // was not drawn.
    EXPECT_EQ(at(x, 1), 0) << x;
  }
  // Column 0 at rows 148 to 154, around y 151, stays 0: the off-page dot does not wrap onto the
  // page.
  for (int32_t y = 148; y <= 154; ++y) EXPECT_EQ(at(0, y), 0) << y;
}

} // namespace
