#pragma once

#include "harness/x_session.h"
#include "platform/page/detail/frame.h"

#include <memory>
#include <string>
#include <vector>

// The tool itself, run from a folder of its own on an X server of the
// test's own: it reads "Velkaro.SET" from the folder of its executable, so
// the executable is copied into the test's folder beside the fixture files.
class ToolSession {
public:
  static constexpr const char *title = "QN4JVT Velkaro V0.03 18/11/17";
  // Generous: a loaded machine may be slow to start a window, never to fail.
  static constexpr int wait_ms = 20000;

  ToolSession(XSession &session, const std::string &folder);

  // Starts the copied tool; false when it could not be started.
  bool start();
  ChildProgram &program() { return *program_; }

  // The tool's window, waited for; 0 when none came in time.
  unsigned long window();
  // Types keys into a window as the user would; xdotool's exit status.
  int keys(unsigned long window, const std::vector<std::string> &names);
  // Whether the tool has the file at `path` open, waited for: while it
  // reads the spot log, a reload is under way.
  bool file_open_wait(const std::string &path, int timeout_ms);
  // The page as the window shows it: the bottom 640x480 of the window's
  // client area, below any menu strip; an empty frame when no shot was had.
  Frame page_shot(unsigned long window);

private:
  XSession &session_;
  std::string tool_;
  std::unique_ptr<ChildProgram> program_;
};

// The processes whose parent is `parent`: the boxes that the tool shows.
std::vector<pid_t> child_processes(pid_t parent);

// The pixels in which two frames differ (all of them when the sizes differ).
int frame_difference(const Frame &seen, const Frame &expected);
