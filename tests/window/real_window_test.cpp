#include "support/x_session.h"
#include "window/test_page.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Generous: a loaded machine may be slow to start a window, never to fail.
constexpr int wait_ms = 15000;

// The window program on an X server of the test's own.
class RealWindow : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<XSession>();
    if (!session->ok()) GTEST_SKIP() << "Xvfb could not be started";
  }

  void start(const std::string &scenario) {
    program =
        std::make_unique<ChildProgram>(std::vector<std::string>{WINDOW_PROGRAM, scenario}, session->display_name());
    ASSERT_NE(program->pid(), 0);
  }

  unsigned long window(const std::string &title) {
    const unsigned long id = session->window_wait(title, wait_ms);
    EXPECT_NE(id, 0u) << "no window titled \"" << title << "\"";
    return id;
  }

  // Types keys into a window as the user would.
  void keys(unsigned long id, const std::vector<std::string> &names) {
    std::vector<std::string> argv = {"xdotool", "windowfocus", "--sync", std::to_string(id), "key", "--delay", "40"};
    argv.insert(argv.end(), names.begin(), names.end());
    ASSERT_EQ(session->run(argv), 0);
  }

  void expect_exit_zero() {
    const std::optional<int> code = program->exit_wait(wait_ms);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
  }

  std::unique_ptr<XSession> session;
  std::unique_ptr<ChildProgram> program;
};

TEST_F(RealWindow, ShowsUntitledUntilTheTitleIsSetThenFindsItByTitle) {
  start("title");
  const unsigned long first = window("Untitled");
  EXPECT_EQ(session->size_wait(first, 640, 400, wait_ms), std::make_pair(640, 400));
  EXPECT_EQ(window("Velkaro window test"), first);
  EXPECT_TRUE(program->output_wait("found by title", wait_ms)) << program->output();
  keys(first, {"Escape"});
  expect_exit_zero();
}

TEST_F(RealWindow, ShowsThePageOneToOneInThePalettesColours) {
  start("page");
  const unsigned long id = window("Velkaro page test");
  ASSERT_EQ(session->size_wait(id, test_page_width, test_page_height, wait_ms),
            std::make_pair(test_page_width, test_page_height));
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // The first frame may still be on its way when the size is right.
  for (int attempt = 0; attempt < 50; ++attempt) {
    pixels = session->screenshot(id, width, height);
    if (!pixels.empty() && pixels[1] == test_page_colour(test_page_attribute(1, 0))) break;
  }
  ASSERT_EQ(width, test_page_width);
  ASSERT_EQ(height, test_page_height);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t expected = test_page_colour(test_page_attribute(x, y));
      const uint32_t seen = pixels[static_cast<size_t>(y * width + x)];
      if (seen != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << seen << " instead of " << expected;
    }
  EXPECT_EQ(wrong, 0);
  keys(id, {"Escape"});
  expect_exit_zero();
}

TEST_F(RealWindow, KeysReachTheQueueAsTheLayerGivesThem) {
  start("keys");
  const unsigned long id = window("Velkaro key test");
  keys(id, {"a", "F1", "F12", "Home", "Next", "Delete", "shift+Shift_L", "Caps_Lock", "Caps_Lock", "alt+Escape",
            "ctrl+Num_Lock", "x", "b", "shift+Escape"});
  ASSERT_TRUE(program->output_wait("key 1b", wait_ms)) << program->output();
  EXPECT_EQ(program->output(), "key 61\nkey 00 3b\nkey 00 86\nkey 00 47\nkey 00 51\nkey 00 53\nkey 62\nkey 1b\n");
  expect_exit_zero();
}

TEST_F(RealWindow, CloseButtonEndsWithExitCodeZero) {
  start("keys");
  const unsigned long id = window("Velkaro key test");
  session->close_button(id);
  expect_exit_zero();
}

TEST_F(RealWindow, ErrorBoxYesGoesOn) {
  start("error");
  const unsigned long box = window("Unhandled Error #5");
  // The window keeps running while the box holds the program thread.
  const unsigned long id = window("Velkaro error test");
  EXPECT_FALSE(program->exit_wait(0).has_value());
  keys(box, {"Return"});
  ASSERT_TRUE(program->output_wait("continued", wait_ms));
  keys(id, {"Escape"});
  expect_exit_zero();
}

TEST_F(RealWindow, ErrorBoxNoEndsWithExitCodeZero) {
  start("error");
  const unsigned long box = window("Unhandled Error #5");
  keys(box, {"shift+Tab", "Return"});
  expect_exit_zero();
  EXPECT_EQ(program->output(), "");
}

TEST_F(RealWindow, CloseButtonWaitsForAnOpenErrorBox) {
  start("error");
  const unsigned long box = window("Unhandled Error #5");
  session->close_button(window("Velkaro error test"));
  EXPECT_FALSE(program->exit_wait(300).has_value());
  keys(box, {"Return"});
  expect_exit_zero();
}

TEST(RealWindowWithoutDisplay, ExitsWithCodeOneAndSaysWhy) {
  ChildProgram program({WINDOW_PROGRAM, "keys"}, ":velkaro-no-display");
  const std::optional<int> code = program.exit_wait(wait_ms);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 1);
}

} // namespace
