// The tool end to end in a real window: what the window shows is compared
// with the page that the headless layer draws from the same files, and the
// error boxes are answered as the operator would.

#include "e2e/tool_session.h"
#include "platform/page/detail/page_png.h"
#include "support/plotter_scenario.h"
#include "support/xvfb_missing.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

using ::testing::ElementsAre;

namespace {

// The second reload comes about ten seconds after the first.
constexpr int reload_wait_ms = 30000;

// Records of the six listed stations and two others, spread over the day.
std::string records(int first, int count) {
  static const char *const calls[] = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL", "QZ7AA", "QZ8BB"};
  std::string out;
  char record[64];
  for (int i = first; i < first + count; ++i) {
    std::snprintf(record, sizeof record, "%s,14.074,%02d:%02d,FT8,%d,JO01\r\n", calls[i % 8], i * 7 % 24, i * 13 % 60,
                  i * 11 % 46 - 30);
    out += record;
  }
  return out;
}

// The text of the error box that `tool` shows with `caption`, read from the
// command line of its dialog program; empty when there is none.
std::string box_text(pid_t tool, const std::string &caption) {
  for (const pid_t box : child_processes(tool)) {
    std::ifstream in("/proc/" + std::to_string(box) + "/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::istringstream split(all);
    for (std::string arg; std::getline(split, arg, '\0');) args.push_back(arg);
    std::string text;
    bool captioned = false;
    for (const std::string &arg : args) {
      if (arg == "--title=" + caption) captioned = true;
      if (arg.rfind("--text=", 0) == 0) text = arg.substr(7);
    }
    if (captioned) return text;
  }
  return "";
}

class ToolWindow : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    session = std::make_unique<XSession>();
    if (!session->ok()) return xvfb_missing();
    write_settings("spots.txt", {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
    write("spots.txt", log);
  }

  Frame page_frame() {
    Frame frame;
    std::lock_guard<std::mutex> guard(page().lock);
    frame_build(page(), frame);
    return frame;
  }

  // Waits until the window shows `expected`; on failure leaves the last
  // shot beside the failing page test's pictures.
  void expect_shown(ToolSession &tool, unsigned long window, const Frame &expected, const std::string &moment,
                    int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    Frame seen;
    int different = 0;
    do {
      seen = tool.page_shot(window);
      different = frame_difference(seen, expected);
      if (different == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories("failed-pages");
    const std::string shot = std::filesystem::absolute("failed-pages").string() + "/" + info->test_suite_name() + "." +
                             info->name() + "." + moment + ".window.png";
    if (!seen.pixels.empty()) frame_png_write(seen, shot);
    ADD_FAILURE() << different << " pixels differ " << moment << "; the window's page is in " << shot;
  }

  // Escape, the prompt on the last row, a key, and the tool ends with exit code 0.
  void end_with_escape(ToolSession &tool, unsigned long window, const Frame &ended) {
    ASSERT_EQ(tool.keys(window, {"Escape"}), 0);
    expect_shown(tool, window, ended, "at-the-prompt", ToolSession::wait_ms);
    ASSERT_EQ(tool.keys(window, {"space"}), 0);
    const std::optional<int> code = tool.program().exit_wait(ToolSession::wait_ms);
    ASSERT_TRUE(code.has_value()) << "the tool did not end";
    EXPECT_EQ(*code, 0);
  }

  const std::string log = "Spot log\r\n" + records(0, 40);
  std::unique_ptr<XSession> session;
};

TEST_F(ToolWindow, ShowsTheChartAfterTheFirstReloadAndAppendedRecordsAtTheNext) {
  const std::string appended = records(40, 12);
  Frame first;
  Frame second;
  backend->at(pass_start_ms(2), [&] { first = page_frame(); });
  backend->at(pass_start_ms(50), [&] { folder.append("spots.txt", appended); });
  backend->at(pass_start_ms(102), [&] { second = page_frame(); });
  escape_in_pass(102);
  run();
  ASSERT_NE(frame_difference(first, second), 0) << "the appended records change nothing to look for";
  const Frame ended = page_frame();
  write("spots.txt", log);

  ToolSession tool(*session, folder.path());
  ASSERT_TRUE(tool.start());
  const unsigned long window = tool.window();
  ASSERT_NE(window, 0u) << "no window titled " << ToolSession::title;
  expect_shown(tool, window, first, "after-the-first-reload", ToolSession::wait_ms);
  folder.append("spots.txt", appended);
  expect_shown(tool, window, second, "after-the-append", reload_wait_ms);
  end_with_escape(tool, window, ended);
}

TEST_F(ToolWindow, ALogRenamedAwayGivesItsTwoBoxesAndTheToolGoesOnAfterYes) {
  Frame first;
  backend->at(pass_start_ms(2), [&] { first = page_frame(); });
  backend->at(pass_start_ms(50), [] { std::filesystem::rename("spots.txt", "spots.old"); });
  escape_in_pass(102);
  run();
  ASSERT_THAT(error_boxes(),
              ElementsAre(ErrorBox{53, 243, "File not found"}, ErrorBox{52, 244, "Bad file name or number"}));
  const Frame ended = page_frame();
  std::filesystem::rename("spots.old", "spots.txt");

  ToolSession tool(*session, folder.path());
  ASSERT_TRUE(tool.start());
  const unsigned long window = tool.window();
  ASSERT_NE(window, 0u) << "no window titled " << ToolSession::title;
  expect_shown(tool, window, first, "after-the-first-reload", ToolSession::wait_ms);
  std::filesystem::rename("spots.txt", "spots.old");

  const unsigned long not_found = session->window_wait("Unhandled Error #53", reload_wait_ms);
  ASSERT_NE(not_found, 0u) << "no box for error 53";
  EXPECT_EQ(box_text(tool.program().pid(), "Unhandled Error #53"), "Line:243\nFile not found\nContinue?");
  ASSERT_EQ(tool.keys(not_found, {"Return"}), 0);
  const unsigned long not_open = session->window_wait("Unhandled Error #52", ToolSession::wait_ms);
  ASSERT_NE(not_open, 0u) << "no box for error 52";
  EXPECT_EQ(box_text(tool.program().pid(), "Unhandled Error #52"), "Line:244\nBad file name or number\nContinue?");
  ASSERT_EQ(tool.keys(not_open, {"Return"}), 0);
  end_with_escape(tool, window, ended);
}

} // namespace
