// The spot log's writer appends while a reload reads it. The error boxes are
// the moments at which the reader waits, so the writer appends from there:
// the same interleaving on every run.

#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class LogWriter : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_settings("spots.txt", {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  }
  // The writer appends `bytes` while the reader's box for `number` is open.
  void append_at_box(int32_t number, const std::string &bytes) {
    backend->on_box = [this, number, bytes](const HeadlessBackend::Box &box) {
      if (box.caption == "Unhandled Error #" + std::to_string(number)) folder.append("spots.txt", bytes);
    };
  }
};

TEST_F(LogWriter, ARecordCutShortGivesInputPastEndAndTheNextReloadReadsItWhole) {
  write("spots.txt", "Spot log\r\nQX1AB,p,07:45,q,-12,r\r\nQX2CD,p,12:3");
  append_at_box(62, "0,q,3,r\r\n");
  // 12:3 at the SNR of the record before; 12:30 at 3 dB.
  const std::pair<int32_t, int32_t> cut = {32 + 289, 151 + 77};
  const std::pair<int32_t, int32_t> whole = {32 + 300, 151 - 19};
  int32_t cut_between = -1;
  int32_t whole_between = -1;
  backend->at(pass_start_ms(50), [&] {
    cut_between = at(cut.first, cut.second);
    whole_between = at(whole.first, whole.second);
  });
  escape_in_pass(101);
  run();
  // Having met the end, the first reload read no further although the writer appended.
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{62, 248, "Input past end of file"}));
  EXPECT_EQ(cut_between, 12);
  EXPECT_EQ(whole_between, 14);
  // The next reload read the record whole, and its white area erased the cut one.
  EXPECT_EQ(std::string(state().spot.time_text.view()), "12:30");
  EXPECT_EQ(state().spot.snr, 3);
  EXPECT_EQ(at(whole.first, whole.second), 12);
  EXPECT_EQ(at(cut.first, cut.second), 14);
  EXPECT_EQ(text_at(27, 50, 20), "QX2CD 12:30  3 dB   ");
}

TEST_F(LogWriter, RecordsAppendedBeforeTheReaderMeetsTheEndAreReadInTheSameReload) {
  // The first record's SNR overflows; its box is where the writer appends.
  write("spots.txt", "Spot log\r\nQX1AB,p,07:45,q,40000,r\r\nQX2CD,p,12:30,q,3,r\r\n");
  append_at_box(6, "QX3EF,p,13:00,q,-5,r\r\n");
  escape_in_pass(1);
  run();
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{6, 248, "Overflow"}));
  EXPECT_EQ(std::string(state().spot.call_sign.view()), "QX3EF");
  EXPECT_EQ(at(32 + 312, 151 + 32), 7);
}

} // namespace
