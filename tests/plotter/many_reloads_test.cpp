// Many reloads on the virtual clock, each with a box to answer, so that the
// sanitizer build's leak check at exit sees whatever a reload leaves behind.

#include "support/plotter_scenario.h"

namespace {

class ManyReloads : public PlotterScenario {};

TEST_F(ManyReloads, LeaveOnlyTheirBoxes) {
  constexpr int reloads = 300;
  write_settings("spots.txt", {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  std::string log = "Spot log\r\n";
  for (int i = 0; i < 30; ++i)
    log += (i % 3 == 0 ? "QZ" + std::to_string(i) + "AA" : "QX1AB") + ",p,1" + std::to_string(i % 10) + ":00,q," +
           std::to_string(i - 25) + ",r\r\n";
  write("spots.txt", log + "QX2CD,p,12:3"); // cut short: a box at every reload
  escape_in_pass(1 + 100 * (reloads - 1));
  run();
  EXPECT_EQ(error_boxes().size(), static_cast<size_t>(reloads));
  EXPECT_EQ(text_at(30, 1, 25), "Press any key to continue");
}

} // namespace
