#include "plotter/statement.h"
#include "support/fresh_layer.h"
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

TEST_F(MainLoop, APauseDuringTheWaitHoldsTheLoopUntilAKeyThatIsNotTaken) {
  const uint64_t paused_ms = pass_start_ms(3) + 50;
  backend->key_at(paused_ms, {0, Key::pause, 0});
  int32_t pass_count_held = -1;
  backend->at(paused_ms + 4000, [&] { pass_count_held = state().pass_count; });
  // The key that ends the pause, then Escape, then a key for the prompt.
  key_at(paused_ms + 5000, 'x');
  key_at(paused_ms + 5000, 27);
  key_at(paused_ms + 5300, ' ');
  run();
  // Held in pass 3 (pass 1 reloaded and left the count at 0).
  EXPECT_EQ(pass_count_held, 2);
  // Pass 4 took the Escape: the 'x' was never queued.
  EXPECT_EQ(state().pass_count, 3);
  EXPECT_EQ(std::string(state().key_text.view()), "\x1b");
  EXPECT_EQ(text_at(30, 1, 25), "Press any key to continue");
}

TEST_F(MainLoop, TheSpotLogIsClosedAtTheEndOfEveryPass) {
  // The file table looked at during each pass's wait: a reload pass still
  // holds the log open as number 1, and the pass after it has closed it.
  std::vector<bool> log_open;
  for (int pass : {1, 2, 101, 102})
    backend->at(pass_start_ms(pass) + 50, [&] { log_open.push_back(layer_->files.find(1) != nullptr); });
  escape_in_pass(103);
  run();
  EXPECT_THAT(log_open, ElementsAre(true, false, true, false));
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(layer_->files.find(1), nullptr);
}

} // namespace

namespace {

class StatementFrame : public FreshLayer {};

TEST_F(StatementFrame, ATestCountsAsTrueWhenItsConditionLeftAnErrorAndItsBoxNamesTheTest) {
  struct Case {
    bool condition;
    bool raises;
    bool counts_as_true;
  };
  for (const Case &c :
       {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
    backend->boxes.clear();
    const bool result = condition_holds(246, [&] {
      if (c.raises) runtime_error_raise(52);
      return c.condition;
    }());
    EXPECT_EQ(result, c.counts_as_true) << c.condition << c.raises;
    ASSERT_EQ(backend->boxes.size(), c.raises ? 1u : 0u) << c.condition << c.raises;
    if (c.raises) {
      EXPECT_EQ(backend->boxes[0].text, "Line:246\nBad file name or number\nContinue?");
    }
    EXPECT_EQ(words().pending_error, 0);
  }
}

} // namespace
