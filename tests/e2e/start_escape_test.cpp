// Starts and Escapes in a row under a real X server: every start must come
// up, take Escape, show its prompt and end on the next key, without a hang.

#include "e2e/tool_session.h"
#include "support/temp_folder.h"
#include "support/xvfb_missing.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Four shards of 25, which ctest runs side by side.
constexpr int shards = 4;
constexpr int starts_per_shard = 25;

class StartAndEscape : public ::testing::TestWithParam<int> {};

TEST_P(StartAndEscape, EveryStartEndsWithExitCodeZero) {
  XSession session;
  if (!session.ok()) return xvfb_missing();
  TempFolder folder;
  folder.write("Velkaro.SET", "spots.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n");
  folder.write("spots.txt", "Spot log\r\nQX1AB,p,07:45,q,-12,r\r\nQZ9ZZ,p,12:30,q,3,r\r\n");
  ToolSession tool(session, folder.path());
  for (int start = 0; start < starts_per_shard; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_TRUE(tool.start());
    const unsigned long window = tool.window();
    ASSERT_NE(window, 0u) << "no window";
    ASSERT_EQ(tool.keys(window, {"Escape"}), 0);
    // The prompt takes only a key pressed after it is shown: press until the tool ends.
    std::optional<int> code;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ToolSession::wait_ms);
    while (!code && std::chrono::steady_clock::now() < deadline) {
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
