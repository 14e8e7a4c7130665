// The tool ended by a signal while an error box is open: the box goes with
// it, and the end is the orderly one, with exit code 0.

#include "e2e/tool_session.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class SignalEnd : public ::testing::TestWithParam<int> {};

TEST_P(SignalEnd, EndsTheToolAndTheBoxItShows) {
  XSession session;
  if (!session.ok()) GTEST_SKIP() << "Xvfb could not be started";
  TempFolder folder;
  // No spot log: the first reload's box 53 stays open until answered.
  folder.write("Velkaro.SET", "missing.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n");
  ToolSession tool(session, folder.path());
  ASSERT_TRUE(tool.start());
  ASSERT_NE(session.window_wait("Unhandled Error #53", ToolSession::wait_ms), 0u) << "no box for error 53";
  const std::vector<pid_t> boxes = child_processes(tool.program().pid());
  ASSERT_EQ(boxes.size(), 1u);

  ASSERT_EQ(::kill(tool.program().pid(), GetParam()), 0);
  const std::optional<int> code = tool.program().exit_wait(ToolSession::wait_ms);
  ASSERT_TRUE(code.has_value()) << "the tool did not end";
  EXPECT_EQ(*code, 0);
  // The tool waited for its box to end before it ended itself.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(boxes[0]))) << "the box outlived the tool";
}

std::string signal_name(const ::testing::TestParamInfo<int> &signal) { return sigabbrev_np(signal.param); }

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP), signal_name);

} // namespace
