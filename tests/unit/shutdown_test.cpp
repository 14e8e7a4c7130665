#include "platform/runtime/detail/shutdown.h"

#include "platform/files/files.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"
#include "support/fresh_layer.h"

#include <cstdio>
#include <fstream>

namespace {

// Every way the tool ends, with the pacing thread's part done by the
// headless backend on the virtual clock.
class Shutdown : public FreshLayer {
protected:
  // A program that waits in a loop, as the main loop does between passes.
  void run_waiting_program() {
    backend->run_program([this] {
      for (;;) {
        delay_seconds(0.1);
        ++passes;
      }
    });
  }

  void expect_clean_end() {
    ASSERT_TRUE(backend->exit_code.has_value());
    EXPECT_EQ(*backend->exit_code, 0);
    EXPECT_EQ(words().stop_all_flag, 1);
    EXPECT_EQ(words().pending_error, 0);
  }

  int passes = 0;
};

TEST_F(Shutdown, BreakStopsTheProgramInsideItsWait) {
  backend->key_at(250, {0, Key::break_key, 0});
  run_waiting_program();
  expect_clean_end();
  EXPECT_EQ(*backend->shutdown_began_ms, 254u); // the end of the slice in which Break came
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(backend->clock_ms(), 254u);
}

TEST_F(Shutdown, CloseButtonEndsTheSameWay) {
  backend->close_button_at(1234);
  run_waiting_program();
  expect_clean_end();
  EXPECT_GE(*backend->shutdown_began_ms, 1234u);
  EXPECT_LT(*backend->shutdown_began_ms, 1234u + 9);
  EXPECT_EQ(words().stop_flag, 0);
}

TEST_F(Shutdown, NoInAnErrorBoxStopsAtOnce) {
  backend->box_answers = {true, false};
  backend->run_program([this] {
    for (;;) {
      runtime_error_raise(53);
      statement_check(146);
      ++passes;
    }
  });
  expect_clean_end();
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(backend->boxes.size(), 2u);
  EXPECT_EQ(words().stop_flag, 1);
  EXPECT_EQ(backend->clock_ms(), 0u);
}

TEST_F(Shutdown, ClosesEveryOpenFileEvenWithAnErrorLeftPendingByNo) {
  const std::string path = testing::TempDir() + "velkaro_shutdown_file.txt";
  std::ofstream(path) << "item\n";
  backend->box_answers = {false};
  backend->run_program([&] {
    file_open(TextValue(path), file_mode_input, 0, 0, 1, 0, {});
    file_open(TextValue(path), file_mode_input, 0, 0, 2, 0, {});
    ASSERT_NE(layer_->files.find(2), nullptr);
    runtime_error_raise(62);
    statement_check(244);
  });
  expect_clean_end();
  EXPECT_TRUE(layer_->files.open.empty());
  std::remove(path.c_str());
}

TEST_F(Shutdown, TimeLimitEndsAProgramThatWouldWaitForever) {
  backend->time_limit_ms = 5000;
  backend->key_at(100, {0, Key::num_lock, key_modifier_ctrl}); // a pause nobody ends
  run_waiting_program();
  expect_clean_end();
  EXPECT_GE(*backend->shutdown_began_ms, 5000u);
  EXPECT_LT(*backend->shutdown_began_ms, 5010u);
  EXPECT_EQ(words().suspend_flag, 1);
}

TEST_F(Shutdown, ARoutineThatReturnsEndsAsTheProgramsEndDoes) {
  backend->run_program([] {});
  expect_clean_end();
  EXPECT_EQ(words().stop_flag, 1);
}

TEST_F(Shutdown, NothingRunsOnAfterTheShutdownBegan) {
  // A program that does not wait still meets the request at its next check.
  backend->close_button_at(50);
  backend->run_program([this] {
    for (;;) {
      backend->sleep_ms(20);
      ++passes;
      if (words().event_flag != 0) statement_check(7);
    }
  });
  expect_clean_end();
  EXPECT_EQ(passes, 3);
}

} // namespace
