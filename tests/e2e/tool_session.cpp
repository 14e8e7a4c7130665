/*
 * Drives the copied tool under the test's X session. The constructor copies the built executable
 * into the fixture folder, start launches it on that session's display, and window, keys and
 * page_shot find its window, type into it and capture it. file_open_wait and child_processes read
 * /proc to see which files the process has open and which boxes it spawned.
 */
#include "e2e/tool_session.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

ToolSession::ToolSession(XSession &session, const std::string &folder) : session_(session), tool_(folder + "/velkaro") {
  std::filesystem::copy_file(VELKARO_TOOL, tool_, std::filesystem::copy_options::overwrite_existing);
}

bool ToolSession::start() {
  // Each start replaces program_, so program() always refers to the process started last.
  program_ = std::make_unique<ChildProgram>(std::vector<std::string>{tool_}, session_.display_name());
  return program_->pid() != 0;
}

unsigned long ToolSession::window() { return session_.window_wait(title, wait_ms); }

int ToolSession::keys(unsigned long window, const std::vector<std::string> &names) {
  // --sync waits for the focus before typing, and --delay puts 40 ms between keys.
  std::vector<std::string> argv = {"xdotool", "windowfocus", "--sync", std::to_string(window), "key", "--delay", "40"};
  argv.insert(argv.end(), names.begin(), names.end());
  return session_.run(argv);
}

bool ToolSession::file_open_wait(const std::string &path, int timeout_ms) {
  const std::string folder = "/proc/" + std::to_string(program_->pid()) + "/fd";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The do loop scans at least once, even with a zero timeout.
  do {
    std::error_code error;
    // A failed listing or link read sets error and quietly ends that scan, and the poll tries
    // again until the deadline.
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
      if (std::filesystem::read_symlink(entry->path(), error) == path) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

Frame ToolSession::page_shot(unsigned long window) {
  Frame page;
  int width = 0;
  int height = 0;
  const std::vector<uint32_t> pixels = session_.screenshot(window, width, height);
  if (pixels.empty() || width < 640 || height < 480) return page;
  page.width = 640;
  page.height = 480;
  page.pixels.reserve(640 * 480);
  // Taking the bottom 480 rows skips any menu strip: a window 500 rows high gives rows 20 to 499.
  for (int y = height - 480; y < height; ++y)
    for (int x = 0; x < 640; ++x) page.pixels.push_back(0xFF000000u | pixels[static_cast<size_t>(y * width + x)]);
  return page;
}

std::vector<pid_t> child_processes(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The name in parentheses may hold blanks; the state and the parent follow it.
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(line.substr(name_end + 2));
    char state = 0;
    pid_t parent_of_entry = 0;
    if (fields >> state >> parent_of_entry && parent_of_entry == parent)
      children.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return children;
}

int frame_difference(const Frame &seen, const Frame &expected) {
  if (seen.width != expected.width || seen.height != expected.height) return expected.width * expected.height;
  int different = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i)
    if ((seen.pixels[i] & 0xFFFFFFu) != (expected.pixels[i] & 0xFFFFFFu)) ++different;
  return different;
}
