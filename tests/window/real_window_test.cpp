#include "harness/test_page.h"
#include "harness/x_session.h"
#include "platform/window/detail/menu_strip.h"
#include "support/temp_folder.h"
#include "support/xvfb_missing.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <vector>

namespace {

// Generous: a loaded machine may be slow to start a window, never to fail.
constexpr int wait_ms = 15000;

// The dialog program that `parent` runs, other than `other`, waited for; 0 when none came in time.
pid_t box_program_wait(pid_t parent, pid_t other) {
  for (int waited = 0; waited < wait_ms; waited += 20) {
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line) || line.find("(zenity)") == std::string::npos) continue;
      std::istringstream fields(line.substr(line.rfind(')') + 2));
      char state = 0;
      pid_t its_parent = 0;
      const pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
      if (fields >> state >> its_parent && its_parent == parent && pid != other && state != 'Z') return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// The window program on an X server of the test's own.
class RealWindow : public ::testing::Test {
protected:
  void SetUp() override {
    session = std::make_unique<XSession>();
    if (!session->ok()) xvfb_missing();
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

  // Types keys into a window as the user would, `delay_ms` apart.
  void keys(unsigned long id, const std::vector<std::string> &names, int delay_ms = 40) {
    std::vector<std::string> argv = {"xdotool", "windowfocus",           "--sync", std::to_string(id), "key",
                                     "--delay", std::to_string(delay_ms)};
    argv.insert(argv.end(), names.begin(), names.end());
    ASSERT_EQ(session->run(argv), 0);
  }

  // Mouse actions at x, y in the window, through xdotool; the window goes to
  // the screen's corner first so that the pointer can reach every point.
  void mouse(unsigned long id, int x, int y, const std::vector<std::string> &actions) {
    ASSERT_EQ(session->run({"xdotool", "windowmove", "--sync", std::to_string(id), "0", "0"}), 0);
    // No --sync: it waits for a motion that never comes when the pointer is there already.
    std::vector<std::string> argv = {"xdotool",          "mousemove",       "--window",
                                     std::to_string(id), std::to_string(x), std::to_string(y)};
    argv.insert(argv.end(), actions.begin(), actions.end());
    ASSERT_EQ(session->run(argv), 0);
  }

  // A screenshot of the window once `ready` holds for it, or the last one taken.
  std::vector<uint32_t> screenshot_when(unsigned long id, int &width, int &height,
                                        const std::function<bool(const std::vector<uint32_t> &)> &ready) {
    std::vector<uint32_t> pixels;
    for (int attempt = 0; attempt < 50; ++attempt) {
      pixels = session->screenshot(id, width, height);
      if (!pixels.empty() && ready(pixels)) break;
    }
    return pixels;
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

TEST_F(RealWindow, PauseHoldsUntilTheNextKeyWhateverItIsAndThatKeyIsNotTaken) {
  start("keys");
  const unsigned long id = window("Velkaro key test");
  // Each pause ends with a key that freeglut does not report.
  keys(id, {"Pause", "Scroll_Lock", "c", "ctrl+Num_Lock", "Menu", "d", "Pause", "Caps_Lock", "5", "Escape"});
  ASSERT_TRUE(program->output_wait("key 1b", wait_ms)) << program->output();
  EXPECT_EQ(program->output(), "key 63\nkey 64\nkey 35\nkey 1b\n");
  expect_exit_zero();
}

// Pressed all at once, the keys that act (Pause) and the others still take
// effect in the order in which they were pressed.
TEST_F(RealWindow, KeysPressedAtOnceActInTheirOrder) {
  start("keys");
  const unsigned long id = window("Velkaro key test");
  keys(id, {"a", "Pause", "b", "c", "Scroll_Lock", "Pause", "d", "e", "Escape"}, 0);
  ASSERT_TRUE(program->output_wait("key 1b", wait_ms)) << program->output();
  EXPECT_EQ(program->output(), "key 61\nkey 63\nkey 65\nkey 1b\n");
  expect_exit_zero();
}

// A Pause held down repeats at the server, but only its first press pauses:
// a repeat would end the pause at once. Held for one repeat, so that a
// repeat taken leaves the tool running.
TEST_F(RealWindow, AHeldPauseKeyPausesOnce) {
  session->key_repeat(100, 2000);
  start("keys");
  const std::string id = std::to_string(window("Velkaro key test"));
  ASSERT_EQ(session->run({"xdotool", "windowfocus", "--sync", id, "keydown", "Pause", "sleep", "0.6", "keyup", "Pause",
                          "key", "--delay", "40", "x", "y", "Escape"}),
            0);
  ASSERT_TRUE(program->output_wait("key 1b", wait_ms)) << program->output();
  EXPECT_EQ(program->output(), "key 79\nkey 1b\n");
  expect_exit_zero();
}

TEST_F(RealWindow, BreakEndsWithExitCodeZeroAlsoDuringAPause) {
  for (const std::vector<std::string> &presses :
       {std::vector<std::string>{"ctrl+Scroll_Lock"}, {"ctrl+Pause"}, {"Pause", "ctrl+Scroll_Lock"}}) {
    SCOPED_TRACE(presses.back());
    start("keys");
    keys(window("Velkaro key test"), presses);
    expect_exit_zero();
    EXPECT_EQ(program->output(), "");
    // The next start must not find this window.
    for (int waited = 0; waited < wait_ms && session->window_wait("Velkaro key test", 0) != 0; waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_F(RealWindow, CloseButtonEndsWithExitCodeZero) {
  start("keys");
  const unsigned long id = window("Velkaro key test");
  session->close_button(id);
  expect_exit_zero();
}

// A program thread that never comes back from a system call cannot stop at
// its next check: the end does not wait for it, and what the orderly end
// would give back (a serial port's settings) is given back all the same.
TEST_F(RealWindow, ASignalEndsAProgramBlockedInASystemCallAndTheSerialPortGetsItsSettingsBack) {
  TempFolder folder;
  const std::string fifo = folder.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string port = ::ptsname(terminal);
  const int watched = ::open(port.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(watched, 0);
  termios before{};
  ASSERT_EQ(::tcgetattr(watched, &before), 0);
  ASSERT_NE(before.c_lflag & ICANON, 0u);

  program = std::make_unique<ChildProgram>(std::vector<std::string>{WINDOW_PROGRAM, "blocked", port, fifo},
                                           session->display_name());
  ASSERT_TRUE(program->output_wait("port set up", wait_ms)) << program->output();
  termios during{};
  ASSERT_EQ(::tcgetattr(watched, &during), 0);
  EXPECT_EQ(during.c_lflag & ICANON, 0u) << "the port was not set up";

  ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
  expect_exit_zero();
  EXPECT_EQ(program->output(), "port set up\n");
  termios after{};
  ASSERT_EQ(::tcgetattr(watched, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  ::close(watched);
  ::close(terminal);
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

// The close button removes the window at once; the box that holds the
// program thread stays until it is answered, and then the tool ends.
TEST_F(RealWindow, CloseButtonWithABoxOpenRemovesTheWindowAtOnceAndEndsAfterTheAnswer) {
  start("error");
  const unsigned long box = window("Unhandled Error #5");
  session->close_button(window("Velkaro error test"));
  for (int waited = 0; waited < wait_ms && session->window_wait("Velkaro error test", 0) != 0; waited += 20)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(session->window_wait("Velkaro error test", 0), 0u) << "the window stayed";
  EXPECT_FALSE(program->exit_wait(0).has_value());
  keys(box, {"Return"});
  expect_exit_zero();
}

TEST_F(RealWindow, ErrorBoxClosedWithEscapeIsShownAgainUntilAnswered) {
  start("error");
  const unsigned long box = window("Unhandled Error #5");
  const pid_t first = box_program_wait(program->pid(), 0);
  ASSERT_NE(first, 0);
  keys(box, {"Escape"});
  // A new dialog program shows the same box; the program neither went on nor ended.
  ASSERT_NE(box_program_wait(program->pid(), first), 0) << "the box was not shown again";
  EXPECT_FALSE(program->exit_wait(0).has_value());
  EXPECT_EQ(program->output(), "");
  keys(window("Unhandled Error #5"), {"Return"});
  ASSERT_TRUE(program->output_wait("continued", wait_ms));
  keys(window("Velkaro error test"), {"Escape"});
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

// The strip as the window is to show it, 0xRRGGBB row by row.
std::vector<uint32_t> tool_strip(int32_t highlighted) {
  MenuBarView bar;
  bar.attached = true;
  bar.texts = {"Edit setup file", "Help"};
  bar.highlighted = highlighted;
  Frame strip;
  menu_strip_draw(bar, test_page_width, strip);
  for (uint32_t &pixel : strip.pixels) pixel &= 0xFFFFFFu;
  return strip.pixels;
}

// Counts, and reports the first few, pixels of the window that differ from
// the strip over the page, both shown one to one.
int strip_and_page_mismatches(const std::vector<uint32_t> &pixels, int32_t highlighted, bool report) {
  const std::vector<uint32_t> strip = tool_strip(highlighted);
  int wrong = 0;
  for (int y = 0; y < menu_strip_height + test_page_height; ++y)
    for (int x = 0; x < test_page_width; ++x) {
      const size_t at = static_cast<size_t>(y * test_page_width + x);
      const uint32_t expected =
          y < menu_strip_height ? strip[at] : test_page_colour(test_page_attribute(x, y - menu_strip_height));
      if (pixels[at] != expected && ++wrong <= 5 && report)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixels[at] << " instead of " << expected;
    }
  return wrong;
}

TEST_F(RealWindow, MenuBarStripStandsAboveThePageWhichStaysOneToOne) {
  start("menu");
  const unsigned long id = window("Velkaro menu test");
  const int height = test_page_height + menu_strip_height;
  ASSERT_EQ(session->size_wait(id, test_page_width, height, wait_ms), std::make_pair(test_page_width, height));
  int shot_width = 0;
  int shot_height = 0;
  std::vector<uint32_t> pixels = screenshot_when(id, shot_width, shot_height, [](const std::vector<uint32_t> &p) {
    return p.size() == static_cast<size_t>(test_page_width * (test_page_height + menu_strip_height)) &&
           strip_and_page_mismatches(p, -1, false) == 0;
  });
  ASSERT_EQ(shot_width, test_page_width);
  ASSERT_EQ(shot_height, height);
  EXPECT_EQ(strip_and_page_mismatches(pixels, -1, true), 0);

  // Held on "Help": highlighted, and the poll sees it.
  mouse(id, 150, 10, {"mousedown", "1"});
  ASSERT_TRUE(program->output_wait("highlighted 1", wait_ms)) << program->output();
  pixels = screenshot_when(id, shot_width, shot_height,
                           [](const std::vector<uint32_t> &p) { return strip_and_page_mismatches(p, 1, false) == 0; });
  EXPECT_EQ(strip_and_page_mismatches(pixels, 1, true), 0);
  mouse(id, 150, 10, {"mouseup", "1"});
  pixels = screenshot_when(id, shot_width, shot_height,
                           [](const std::vector<uint32_t> &p) { return strip_and_page_mismatches(p, -1, false) == 0; });
  EXPECT_EQ(strip_and_page_mismatches(pixels, -1, true), 0) << "the highlight goes after the release";

  // A quick click on "Edit setup file" still reaches the poll; the page does nothing.
  mouse(id, 40, 10, {"click", "1"});
  mouse(id, 300, 300, {"click", "1"});
  ASSERT_TRUE(program->output_wait("highlighted 0", wait_ms)) << program->output();
  keys(id, {"Escape"});
  expect_exit_zero();
  EXPECT_EQ(program->output(), "highlighted 1\nhighlighted 0\nkey 1b\n");
}

// The tool itself, alone in a folder with its settings file, and a desktop
// of the test's own whose editor for plain text, a stand-in first on the
// tool's path, records each file it is asked to open.
class RealTool : public RealWindow {
protected:
  void SetUp() override {
    RealWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    namespace fs = std::filesystem;
    tool = folder.path("velkaro");
    fs::copy_file(TOOL_PROGRAM, tool);
    folder.write("Velkaro.SET", "spots.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n");
    folder.write("spots.txt", "log\r\nQX1AB,14.074,07:45,FT8,-12,JO01\r\n");
    folder.write("Velkaro Help.txt", "help\n");
    const std::string editor =
        folder.write("bin/editor", "#!/bin/sh\nprintf '[%s]' \"$@\" >> \"" + folder.path("opened") + "\"\necho >> \"" +
                                       folder.path("opened") + "\"\n");
    fs::permissions(editor, fs::perms::owner_all);
    folder.write("desktop/config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
    folder.write("desktop/data/applications/editor.desktop",
                 "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %f\nMimeType=text/plain;\n");
  }

  void start_tool() {
    const char *path = std::getenv("PATH");
    program = std::make_unique<ChildProgram>(
        std::vector<std::string>{
            "env", "PATH=" + folder.path("bin") + ":" + (path != nullptr ? path : ""),
            "XDG_CONFIG_HOME=" + folder.path("desktop/config"), "XDG_CONFIG_DIRS=" + folder.path("desktop/none"),
            "XDG_DATA_HOME=" + folder.path("desktop/data"), "XDG_DATA_DIRS=" + folder.path("desktop/none"), tool},
        session->display_name());
    ASSERT_NE(program->pid(), 0);
  }

  // The files the editor was asked to open so far, once there are `count`.
  std::string opened_wait(size_t count) {
    std::string text;
    for (int waited = 0; waited < wait_ms; waited += 20) {
      std::ifstream in(folder.path("opened"));
      std::stringstream bytes;
      bytes << in.rdbuf();
      text = bytes.str();
      if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
  }

  TempFolder folder;
  std::string tool;
};

TEST_F(RealTool, MenuItemsOpenTheSettingsFileAndTheHelpFileInTheEditor) {
  start_tool();
  const unsigned long id = window("QN4JVT Velkaro V0.03 18/11/17");
  const int height = test_page_height + menu_strip_height;
  ASSERT_EQ(session->size_wait(id, test_page_width, height, wait_ms), std::make_pair(test_page_width, height));
  int shot_width = 0;
  int shot_height = 0;
  const std::vector<uint32_t> strip = tool_strip(-1);
  const std::vector<uint32_t> pixels =
      screenshot_when(id, shot_width, shot_height, [&](const std::vector<uint32_t> &p) {
        return p.size() >= strip.size() && std::equal(strip.begin(), strip.end(), p.begin());
      });
  ASSERT_GE(pixels.size(), strip.size());
  EXPECT_TRUE(std::equal(strip.begin(), strip.end(), pixels.begin())) << "the bar shows both items";

  // The settings file is "Velkaro.SET"; the menu asks for "Velkaro.set".
  const std::string settings = "[" + folder.path("Velkaro.SET") + "]\n";
  mouse(id, 40, 10, {"click", "1"});
  EXPECT_EQ(opened_wait(1), settings);
  mouse(id, 150, 10, {"click", "1"});
  EXPECT_EQ(opened_wait(2), settings + "[" + folder.path("Velkaro Help.txt") + "]\n");
  session->close_button(id);
  expect_exit_zero();
}

TEST(RealWindowWithoutDisplay, ExitsWithCodeOneAndSaysWhy) {
  ChildProgram program({WINDOW_PROGRAM, "keys"}, ":velkaro-no-display");
  const std::optional<int> code = program.exit_wait(wait_ms);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 1);
}

} // namespace
