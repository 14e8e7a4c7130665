// The tool ended by a signal while an error box is open: the box goes with
// it, and the end is the orderly one, with exit code 0.

#include "e2e/tool_session.h"
#include "support/temp_folder.h"
#include "support/xvfb_missing.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class SignalEnd : public ::testing::TestWithParam<int> {};

TEST_P(SignalEnd, EndsTheToolAndTheBoxItShows) {
  XSession session;
  if (!session.ok()) return xvfb_missing();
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

// A log of garbage without commas (what a power cut leaves) makes items of
// megabytes, printed as call signs: a signal ends the tool in the middle of
// their printing all the same.
TEST(SignalEndDuringAPrint, EndsTheToolWithExitCodeZero) {
  XSession session;
  if (!session.ok()) return xvfb_missing();
  TempFolder folder;
  folder.write("Velkaro.SET", "spots.txt\nQX1AB\nQX2CD\nQX3EF\nQX4GH\nQX5IJ\nQX6KL\n");
  std::string log = "Spot log\n";
  for (int item = 0; item < 10; ++item) log += std::string(4 << 20, '\0') + ",p,12:30,q,-5,r\n";
  const std::string log_path = folder.write("spots.txt", log);
  ToolSession tool(session, folder.path());
  ASSERT_TRUE(tool.start());
  ASSERT_TRUE(tool.file_open_wait(log_path, ToolSession::wait_ms)) << "no reload";
  EXPECT_TRUE(child_processes(tool.program().pid()).empty());

  ASSERT_EQ(::kill(tool.program().pid(), SIGTERM), 0);
  const std::optional<int> code = tool.program().exit_wait(ToolSession::wait_ms);
  ASSERT_TRUE(code.has_value()) << "the tool did not end";
  EXPECT_EQ(*code, 0);
}

} // namespace
