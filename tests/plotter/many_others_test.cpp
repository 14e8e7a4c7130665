// A reload of a log in which every record brings a call sign of its own that
// the settings do not list: the Other list stops at what its field can show,
// so the reload is no slower than with a few hundred others.

#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <string>

namespace {

class ManyOthers : public PlotterScenario {};

TEST_F(ManyOthers, EveryRecordADistinctUnlistedCallSign) {
  constexpr int records = 300000;
  write_listed_settings();
  std::string log = "Spot log\r\n";
  std::string first_calls;
  for (int i = 0; i < records; ++i) {
    const std::string call = "Q" + std::to_string(i) + "Z";
    log += spot_record(call, "12:00", "-5");
    if (first_calls.size() < 56) first_calls += call + " ";
  }
  reload_once(log);
  EXPECT_THAT(error_boxes(), ::testing::IsEmpty());
  EXPECT_EQ(text_at(27, 50, 21), "Q299999Z 12:00 -5 dB ");
  EXPECT_EQ(text_at(29, 19, 56), first_calls.substr(0, 56));
  EXPECT_LT(state().other_calls.length(), 56 + 10);
}

} // namespace
