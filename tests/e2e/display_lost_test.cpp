// The X server goes away while the tool reloads (a logout, the server's
// crash): the tool ends at once through its orderly end, with the exit code
// of a display that cannot be had, and nothing runs on freed memory meanwhile.

#include "e2e/tool_session.h"
#include "support/temp_folder.h"
#include "support/xvfb_missing.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Enough records that the reload is still under way when the server goes.
std::string long_log() {
  std::string records;
  for (int i = 0; i < 100; ++i)
    records += "Q" + std::to_string(i) + "ZZ,14.074," + std::to_string(10 + i % 14) + ":3" + std::to_string(i % 10) +
               ",FT8,-" + std::to_string(i % 30) + ",JO01\n";
  std::string log = "Spot log\n";
  for (int i = 0; i < 5000; ++i) log += records;
  return log;
}

TEST(DisplayLost, DuringAReloadTheToolEndsWithExitCodeOneEveryTime) {
  TempFolder folder;
  folder.write("Velkaro.SET", "spots.txt\nQX1AB\nQX2CD\nQX3EF\nQX4GH\nQX5IJ\nQX6KL\n");
  const std::string log = folder.write("spots.txt", long_log());
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    XSession session;
    if (!session.ok()) return xvfb_missing();
    ToolSession tool(session, folder.path());
    ASSERT_TRUE(tool.start());
    ASSERT_TRUE(tool.file_open_wait(log, ToolSession::wait_ms)) << "no reload";
    session.server_end();
    const std::optional<int> code = tool.program().exit_wait(ToolSession::wait_ms);
    ASSERT_TRUE(code.has_value()) << "the tool did not end";
    EXPECT_EQ(*code, 1);
    const std::string errors = tool.program().errors();
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  }
}

} // namespace
