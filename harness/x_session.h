#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// An X server of its own (Xvfb), so that real-window tests and benchmarks run
// without a display, and the few X requests they make of it.
class XSession {
public:
  XSession();
  ~XSession();
  XSession(const XSession &) = delete;
  XSession &operator=(const XSession &) = delete;

  // False when Xvfb could not be started.
  bool ok() const { return connection_ != nullptr; }
  const std::string &display_name() const { return display_name_; }
  pid_t server_pid() const { return server_; }
  // Ends the X server at once, as its crash would; the session makes no
  // request of it after that.
  void server_end();

  // The mapped top-level window titled `title`, waited for; 0 when none came in time.
  unsigned long window_wait(const std::string &title, int timeout_ms);
  // The window's size once it is `width` by `height`, or as it is when the time is up.
  std::pair<int, int> size_wait(unsigned long window, int width, int height, int timeout_ms);
  // What the window manager sends when the close button is pressed.
  void close_button(unsigned long window);
  // A held key repeats its press after `delay_ms`, then every `interval_ms`.
  void key_repeat(int delay_ms, int interval_ms);
  // The window's pixels as 0xRRGGBB, row by row, taken with `import -window`.
  std::vector<uint32_t> screenshot(unsigned long window, int &width, int &height);
  // Runs a program on this display and waits for it: its exit status.
  int run(const std::vector<std::string> &argv);

private:
  pid_t server_ = 0;
  std::string display_name_;
  void *connection_ = nullptr;
};

// A program started on the session's display, its output kept in a file.
class ChildProgram {
public:
  ChildProgram(const std::vector<std::string> &argv, const std::string &display_name);
  ~ChildProgram();
  ChildProgram(const ChildProgram &) = delete;
  ChildProgram &operator=(const ChildProgram &) = delete;

  // Its exit code once it has ended in time; nothing while it runs on.
  std::optional<int> exit_wait(int timeout_ms);
  // Whether its standard output holds `text`, waited for.
  bool output_wait(const std::string &text, int timeout_ms);
  std::string output() const;
  // What it wrote to its standard error; the test's own standard error gets
  // it too, when the program is done with.
  std::string errors() const;
  pid_t pid() const { return pid_; }

private:
  pid_t pid_ = 0;
  std::string output_path_;
  std::string errors_path_;
  std::optional<int> exit_code_;
};

// Spawns `argv` with DISPLAY set to `display_name`; its standard output and
// standard error go to `output_path` and `errors_path` when they are given.
// 0 when it could not be started.
pid_t spawn_on_display(const std::vector<std::string> &argv, const std::string &display_name,
                       const std::string &output_path = "", const std::string &errors_path = "");
