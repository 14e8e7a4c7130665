// Starts and Escapes in a row under a real X server: every start must come
// up, take Escape, show its prompt on the last row (compared pixel for pixel
// with the row that the headless layer draws from the same files) and end
// with exit code 0 on a key pressed after that, without a hang.

#include "e2e/tool_session.h"
#include "support/plotter_scenario.h"
#include "support/xvfb_missing.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Four shards of 25, which ctest runs side by side.
constexpr int shards = 4;
constexpr int starts_per_shard = 25;

// The last text row of a page, pixel rows 464 to 479, where the prompt
// stands; empty when the page is not a whole one.
Frame prompt_row(const Frame &page) {
  constexpr int width = 640;
  constexpr int rows = 16;
  Frame row;
  if (page.width != width || page.height != 480) return row;
  row.width = width;
  row.height = rows;
  row.pixels.assign(page.pixels.end() - width * rows, page.pixels.end());
  return row;
}

class StartAndEscape : public PlotterScenario, public ::testing::WithParamInterface<int> {};

TEST_P(StartAndEscape, EveryStartShowsThePromptAndEndsWithExitCodeZero) {
  XSession session;
  if (!session.ok()) return xvfb_missing();
  write_settings("spots.txt", {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  write("spots.txt", "Spot log\r\nQX1AB,p,07:45,q,-12,r\r\nQZ9ZZ,p,12:30,q,3,r\r\n");
  escape_in_pass(1);
  run();
  ASSERT_EQ(text_at(30, 1, 25), "Press any key to continue");
  const Frame prompt = prompt_row(frame());

  ToolSession tool(session, folder.path());
  for (int start = 0; start < starts_per_shard; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_TRUE(tool.start());
    const unsigned long window = tool.window();
    ASSERT_NE(window, 0u) << "no window";
    ASSERT_EQ(tool.keys(window, {"Escape"}), 0);
    const auto prompt_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ToolSession::wait_ms);
    int different = 0;
    while ((different = frame_difference(prompt_row(tool.page_shot(window)), prompt)) != 0 &&
           std::chrono::steady_clock::now() < prompt_deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(different, 0) << "pixels of the last row that do not show the prompt";
    // Keys taken before the program has thrown away the earlier ones are
    // lost with them, even with the prompt drawn: press until the tool ends.
    std::optional<int> code;
    const auto key_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ToolSession::wait_ms);
    while (!code && std::chrono::steady_clock::now() < key_deadline) {
      tool.keys(window, {"space"});
      code = tool.program().exit_wait(100);
    }
    ASSERT_TRUE(code.has_value()) << "the tool did not end";
    ASSERT_EQ(*code, 0);
    // The next start must not find this window.
    for (int wait = 0; wait < 250 && session.window_wait(ToolSession::title, 0) != 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, StartAndEscape, ::testing::Range(0, shards));

} // namespace
