#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MainLoop : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_listed_settings();
    write("log.txt", "heading\r\nQX1AB,p,07:45,q,-12,r\r\n");
  }
};

TEST_F(MainLoop, StartsTitledWithTheWindowFoundAndReloadsBeforeTheFirstKey) {
  escape_in_pass(1);
  run();
  EXPECT_EQ(layer_->title, "QN4JVT Velkaro V0.03 18/11/17");
  EXPECT_EQ(state().window_title.length(), 29);
  EXPECT_EQ(state().window_handle, 1u);
  // The Escape of pass 1 was taken after that pass's reload.
  EXPECT_EQ(std::string(state().settings.call_signs[0].view()), "QX1AB");
  EXPECT_EQ(std::string(state().spot.call_sign.view()), "QX1AB");
  EXPECT_EQ(state().pass_count, 0);
  EXPECT_EQ(text_at(26, 12, 5), "QX1AB");
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(MainLoop, NoWindowWithTheTitleLeavesTheHandleZeroAndRunsOn) {
  backend->window_exists = false;
  escape_in_pass(1);
  run();
  EXPECT_EQ(state().window_handle, 0u);
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(text_at(26, 12, 5), "QX1AB");
}

TEST_F(MainLoop, PageIsCreamAfterTheScreenSetUpUntilTheFirstReloadDraws) {
  std::filesystem::remove("Velkaro.SET");
  bool looked = false;
  backend->on_box = [&](const HeadlessBackend::Box &) {
    if (looked) return;
    looked = true;
    // The first box is the settings file's, before the reload draws anything.
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) ASSERT_EQ(colour(x, y), 0xFFFBCFu) << x << "," << y;
    EXPECT_EQ(page().cursor_row, 1);
    EXPECT_EQ(page().cursor_column, 1);
    EXPECT_EQ(page().palette[14], 0xFFFFFFu);
    EXPECT_EQ(page().palette[15], 0x000000u);
  };
  escape_in_pass(1);
  run();
  EXPECT_TRUE(looked);
}

// The settings change before pass 2; only a reload sees the change.
class Reload : public MainLoop, public ::testing::WithParamInterface<std::pair<int, const char *>> {};

TEST_P(Reload, ComesInPassOneThenEveryHundredPasses) {
  const auto [escape_pass, first_call_sign] = GetParam();
  backend->at(pass_start_ms(2), [this] { write_settings("log.txt", {"QZ9ZZ"}); });
  escape_in_pass(escape_pass);
  run();
  EXPECT_EQ(std::string(state().settings.call_signs[0].view()), first_call_sign);
}

INSTANTIATE_TEST_SUITE_P(Passes, Reload,
                         ::testing::Values(std::pair{100, "QX1AB"}, std::pair{101, "QZ9ZZ"}, std::pair{201, "QZ9ZZ"}));

TEST_F(MainLoop, KeysAreTakenOnePerPassAndEscapeEndsOnlyInItsPass) {
  key_at(pass_start_ms(1), 'a');
  key_at(pass_start_ms(1), 0); // an entry of code 0
  key_at(pass_start_ms(1), 27);
  key_at(pass_start_ms(1) + 5000, ' ');
  run();
  // Passes 1 and 2 took 'a' and the zero; pass 3 took Escape.
  EXPECT_EQ(state().pass_count, 2);
  EXPECT_EQ(std::string(state().key_text.view()), "\x1b");
}

TEST_F(MainLoop, EscapeShowsThePromptOnTheBlankedLastRowAndTheNextKeyEnds) {
  key_at(pass_start_ms(1), 27);
  key_at(pass_start_ms(1), 'x'); // queued before the prompt: thrown away
  key_at(pass_start_ms(3), ' ');
  run();
  EXPECT_EQ(text_at(30, 1, 25), "Press any key to continue");
  for (int32_t x = 25 * 8; x < 640; ++x)
    for (int32_t y = 464; y < 480; ++y) ASSERT_EQ(at(x, y), 0) << x << "," << y;
  // The legend frame's bottom edge at y 465 went with the row.
  EXPECT_EQ(at(300, 465), 0);
  ASSERT_TRUE(backend->shutdown_began_ms.has_value());
  EXPECT_GE(*backend->shutdown_began_ms, pass_start_ms(3));
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(MainLoop, NoInAnErrorBoxEndsAtOnceWithoutThePrompt) {
  std::filesystem::remove("log.txt");
  backend->box_answers = {false};
  run();
  EXPECT_THAT(error_boxes(), ElementsAre(ErrorBox{53, 243, "File not found"}));
  EXPECT_NE(text_at(30, 1, 5), "Press");
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(MainLoop, TheCloseButtonEndsWithoutThePrompt) {
  backend->close_button_at(pass_start_ms(5) + 50);
  run();
  EXPECT_EQ(state().pass_count, 4);
  EXPECT_NE(text_at(30, 1, 5), "Press");
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(MainLoop, TheCloseButtonCutsARunOfBellsShort) {
  // Printed as the latest spot, these bells would hold the reload for 250 s.
  write("log.txt", "heading\r\n" + spot_record(std::string(1000, '\x07'), "07:45", "-12"));
  const uint64_t close_ms = pass_start_ms(1) + 10'000;
  backend->close_button_at(close_ms);
  run();
  EXPECT_EQ(*backend->shutdown_began_ms, close_ms);
  EXPECT_LT(backend->clock_ms(), close_ms + 1000);
  EXPECT_EQ(backend->exit_code, 0);
}

TEST_F(MainLoop, TheSpotLogIsClosedAtTheEndOfEveryPass) {
  escape_in_pass(3);
  run();
  // Pass 1 opened the log as number 1; pass 2 would fail to reopen it otherwise.
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(layer_->files.find(1), nullptr);
}

} // namespace
