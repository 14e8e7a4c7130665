#include "support/plotter_scenario.h"

#include "support/page_text.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SpotLog : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_listed_settings();
  }
  std::string other_calls() { return std::string(state().other_calls.view()); }
  std::string call_sign() { return std::string(state().spot.call_sign.view()); }
  std::string time_text() { return std::string(state().spot.time_text.view()); }
};

TEST_F(SpotLog, WorkedExampleReadsThreeRecordsAndShowsTheLastOnRow27) {
  reload_once("Spot log\r\n"
              "CALLA,p,07:45,q,-12,r\r\n"
              "CALLB , p ,12:30,q, +3 ,r\r\n"
              "CALLC,p,23:59,q,4.5,r\r\n");
  EXPECT_THAT(error_boxes(), IsEmpty());
  // Every record is unlisted, so the Other list names each record read.
  EXPECT_EQ(other_calls(), "CALLA CALLB CALLC ");
  EXPECT_EQ(text_at(26, 50, 12), "Latest spot:");
  // The call sign, the time, a blank and 4 with a blank, "dB" and four
  // blanks, then the last of the 22 blanks.
  EXPECT_EQ(text_at(27, 50, 22), "CALLC 23:59  4 dB     ");
  EXPECT_EQ(state().spot.snr, 4);
  // Each record was placed: 07:45 at -12 dB, 12:30 at +3 dB, 23:59 at +4 dB.
  EXPECT_EQ(at(32 + 168 + 18, 151 + 77), 15);
  EXPECT_EQ(at(32 + 300, 151 - 19), 15);
  EXPECT_EQ(at(32 + 576, 151 - 26), 15);
}

struct SnrShown {
  const char *name;
  const char *snr;
  const char *row_27;
};

class LatestSpot : public SpotLog, public ::testing::WithParamInterface<SnrShown> {};

TEST_P(LatestSpot, ShowsTheSnrWithItsSignPlace) {
  reload_once("h\r\n" + spot_record("CALLA", "07:45", GetParam().snr));
  EXPECT_EQ(text_at(27, 50, 22), GetParam().row_27);
}

INSTANTIATE_TEST_SUITE_P(Snrs, LatestSpot,
                         ::testing::Values(SnrShown{"Negative", "-12", "CALLA 07:45 -12 dB    "},
                                           SnrShown{"Zero", "0", "CALLA 07:45  0 dB     "},
                                           SnrShown{"Largest", "32767", "CALLA 07:45  32767 dB "},
                                           SnrShown{"Smallest", "-32768", "CALLA 07:45 -32768 dB "}),
                         CaseName());

struct LatestSpotWrap {
  const char *name;
  size_t call_sign_length;
  std::string row_27; // from column 50
  std::string row_28; // from column 1
};

class LatestSpotPastColumnEighty : public SpotLog, public ::testing::WithParamInterface<LatestSpotWrap> {};

TEST_P(LatestSpotPastColumnEighty, ThePieceThatDoesNotFitGoesOnOnTheNextRow) {
  const LatestSpotWrap &c = GetParam();
  reload_once("h\r\n" + spot_record(std::string(c.call_sign_length, 'Q'), "07:45", "-12"));
  EXPECT_EQ(text_at(27, 50, static_cast<int32_t>(c.row_27.size())), c.row_27);
  EXPECT_EQ(text_at(28, 1, static_cast<int32_t>(c.row_28.size())), c.row_28);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LatestSpotPastColumnEighty,
                         ::testing::Values(
                             // Ends in column 80: the blank after it starts the next row.
                             LatestSpotWrap{"CallSignEndingInColumn80", 31, std::string(31, 'Q'), " 07:45 -12 dB    "},
                             // The time would not fit after the blank in column 79.
                             LatestSpotWrap{"TimeNotFittingAfterTheBlank", 29, std::string(29, 'Q') + "  ",
                                            "07:45 -12 dB    "},
                             // Longer than the rest of the row: the call sign itself starts the next row.
                             LatestSpotWrap{"CallSignLongerThanTheRest", 40, std::string(22, ' '),
                                            std::string(40, 'Q') + " 07:45 -12 dB    "}),
                         CaseName());

TEST_F(SpotLog, AFirstLineWithCommasLosesOnlyItsFirstItem) {
  reload_once("Spot log,CALLA,p,07:45,q,-12,r\r\n");
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(other_calls(), "CALLA ");
}

TEST_F(SpotLog, RecordsAreItemsNotLines) {
  // Two records on one line, then one record over two lines.
  reload_once("h\r\nA,p,01:00,q,1,r,B,p,02:00,q,2,r\r\nC,p,03:00\r\nq,3,r\r\n");
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(other_calls(), "A B C ");
  EXPECT_EQ(time_text(), "03:00");
  EXPECT_EQ(state().spot.snr, 3);
}

TEST_F(SpotLog, QuotedCallSignsKeepCommasAndBlanks) {
  reload_once("h\r\n\" A, B \" x,p,01:00,q,1,r\r\n");
  EXPECT_EQ(call_sign(), " A, B ");
  EXPECT_EQ(other_calls(), " A, B  ");
}

TEST_F(SpotLog, MissingLogGivesTheBoxesOf243And244AtEveryReload) {
  escape_in_pass(201);
  run();
  const ErrorBox open{53, 243, "File not found"};
  const ErrorBox heading{52, 244, "Bad file name or number"};
  EXPECT_THAT(error_boxes(), ElementsAre(open, heading, open, heading, open, heading));
  EXPECT_EQ(text_at(26, 50, 12), "            ");
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(SpotLog, TheOtherListIsEmptiedAlsoWhenTheLogCannotBeOpened) {
  write("log.txt", "h\r\n" + spot_record("ZZ9ZZ", "01:00", "-5"));
  backend->at(pass_start_ms(50), [] { std::filesystem::remove("log.txt"); });
  escape_in_pass(101);
  run();
  EXPECT_EQ(other_calls(), "");
  // What the first reload showed stays on the screen.
  EXPECT_EQ(text_at(27, 50, 5), "ZZ9ZZ");
}

struct EmptyLog {
  const char *name;
  std::string bytes;
};

class EmptySpotLog : public SpotLog, public ::testing::WithParamInterface<EmptyLog> {};

TEST_P(EmptySpotLog, GivesInputPastEndFor244AndReadsNoRecord) {
  reload_once(GetParam().bytes);
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 244, "Input past end of file"}));
  EXPECT_EQ(other_calls(), "");
  EXPECT_EQ(text_at(26, 50, 12), "            ");
}

INSTANTIATE_TEST_SUITE_P(Logs, EmptySpotLog,
                         ::testing::Values(EmptyLog{"NoByte", ""}, EmptyLog{"CtrlZFirst", "\x1a"
                                                                                          "A,p,01:00,q,1,r\r\n"}),
                         CaseName());

TEST_F(SpotLog, AHeadingAloneIsNoRecordAndNoError) {
  reload_once("Spot log\r\n");
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(text_at(26, 50, 12), "            ");
}

struct CutShort {
  const char *name;
  const char *last_record;
  const char *time_text;
  int16_t snr;
};

class CutShortRecord : public SpotLog, public ::testing::WithParamInterface<CutShort> {};

TEST_P(CutShortRecord, GivesInputPastEndFor248KeepsTheItemsNotReachedAndIsPlotted) {
  reload_once(std::string("h\r\nA,p,01:00,q,5,r\r\n") + GetParam().last_record);
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 248, "Input past end of file"}));
  EXPECT_EQ(call_sign(), "B");
  EXPECT_EQ(time_text(), GetParam().time_text);
  EXPECT_EQ(state().spot.snr, GetParam().snr);
  EXPECT_EQ(other_calls(), "A B ");
}

INSTANTIATE_TEST_SUITE_P(Logs, CutShortRecord,
                         ::testing::Values(
                             // Item 2 meets the end: the time and the SNR are record A's.
                             CutShort{"AfterTheCallSign", "B", "01:00", 5},
                             // Item 4 meets the end: the SNR is record A's.
                             CutShort{"AfterTheTime", "B,p,02", "02", 5},
                             // The SNR item meets the end and is stored as 0.
                             CutShort{"BeforeTheSnr", "B,p,02:00,q,", "02:00", 0}),
                         CaseName());

TEST_F(SpotLog, ARecordCutShortIsShownAndPlottedWithTheValuesItHas) {
  reload_once("h\r\nA,p,01:00,q,5,r\r\nB,p,02");
  EXPECT_EQ(text_at(27, 50, 22), "B 02  5 dB            ");
  // 02 is hour 2 with no minutes.
  EXPECT_EQ(at(32 + 48, 151 - 32), 15);
}

TEST_F(SpotLog, AnEmptyLineAfterTheLastRecordIsARecordWithAnEmptyCallSign) {
  reload_once("h\r\nA,p,01:00,q,5,r\r\n\r\n");
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 248, "Input past end of file"}));
  EXPECT_EQ(call_sign(), "");
  EXPECT_EQ(time_text(), "01:00");
  EXPECT_EQ(state().spot.snr, 5);
  // The empty call sign is found in the list that holds A already.
  EXPECT_EQ(other_calls(), "A ");
  EXPECT_EQ(text_at(27, 50, 22), " 01:00  5 dB          ");
}

struct OverflowLog {
  const char *name;
  std::string bytes;
  std::vector<std::pair<int32_t, int32_t>> spots; // where each record is plotted, in order
  const char *other_calls;
  const char *row_27;
};

class SnrOutOfRange : public SpotLog, public ::testing::WithParamInterface<OverflowLog> {};

TEST_P(SnrOutOfRange, GivesOverflowFor248AndKeepsTheRecordsAfterItInStep) {
  reload_once(GetParam().bytes);
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{6, 248, "Overflow"}));
  EXPECT_EQ(other_calls(), GetParam().other_calls);
  EXPECT_EQ(text_at(27, 50, 22), GetParam().row_27);
  for (const auto &[x, y] : GetParam().spots) EXPECT_EQ(at(x, y), 15) << x << "," << y;
}

// 0 dB is y 151, 6.4 pixels a dB; 24 pixels an hour from x 32. The bad
// record itself is plotted at 0 dB.
INSTANTIATE_TEST_SUITE_P(
    Logs, SnrOutOfRange,
    ::testing::Values(
        OverflowLog{
            "ValidRecordsAfterIt",
            "h\r\n" + spot_record("A", "01:00", "40000") + spot_record("B", "02:00", "3") +
                spot_record("C", "03:00", "4") + spot_record("D", "04:00", "-5") + spot_record("E", "05:00", "-12"),
            {{32 + 24, 151}, {32 + 48, 151 - 19}, {32 + 72, 151 - 26}, {32 + 96, 151 + 32}, {32 + 120, 151 + 77}},
            "A B C D E ",
            "E 05:00 -12 dB        "},
        // Reading its last item meets the end: the box is still the Overflow alone.
        OverflowLog{"LogEndingAfterIt", "h\r\nA,p,01:00,q,-32769", {{32 + 24, 151}}, "A ", "A 01:00  0 dB         "}),
    CaseName());

TEST_F(SpotLog, FieldsKeepTheirValuesFromTheReloadBefore) {
  write("log.txt", "h\r\n" + spot_record("ZZ9ZZ", "01:00", "-5"));
  // Before the second reload the log's record loses its last three items.
  backend->at(pass_start_ms(50), [this] { write("log.txt", "h\r\nYY8YY,p,02:00"); });
  escape_in_pass(102);
  run();
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 248, "Input past end of file"}));
  EXPECT_EQ(call_sign(), "YY8YY");
  EXPECT_EQ(state().spot.snr, -5);
  EXPECT_EQ(time_text(), "02:00");
}

// The pacing thread builds frames while a reload runs. The page's lock is
// taken once for each record's printing and drawing, so once the first
// record has shown "Latest spot:", no frame shows row 27 between its
// blanking and the record's fields, or with some of its fields alone.
TEST_F(SpotLog, FramesBuiltDuringAReloadShowWholeRecords) {
  constexpr int records = 20000;
  std::string log = "Spot log\r\n";
  std::set<std::string> whole;
  for (int i = 0; i < records; ++i) {
    const std::string call = "Q" + std::to_string(100 + i) + "Z";
    log += spot_record(call, "12:00", "-5");
    whole.insert((call + " 12:00 -5 dB" + std::string(22, ' ')).substr(0, 22));
  }
  write("log.txt", log);
  escape_in_pass(2);
  std::atomic<bool> done{false};
  std::vector<std::string> seen;
  std::thread pacing([&] {
    uint64_t built = 0;
    while (!done) {
      {
        std::lock_guard<std::mutex> guard(page().lock);
        if (page().version != built && page().mode == 12 && page_text_at(page(), 26, 50, 12) == "Latest spot:") {
          built = page().version;
          seen.push_back(page_text_at(page(), 27, 50, 22));
        }
      }
      std::this_thread::yield();
    }
  });
  run();
  done = true;
  pacing.join();
  EXPECT_THAT(error_boxes(), IsEmpty());
  for (const std::string &row : seen) EXPECT_TRUE(whole.contains(row)) << "\"" << row << "\"";
}

} // namespace
