// How long the operator waits for the first chart in the real window: the
// tool starts under an X server of its own with a log of RECORDS spots, and
// its window is watched until it shows, below the menu bar, the page that
// the first reload draws (worked out beforehand on the headless layer).
//
//   velkaro_first_chart TOOL [RECORDS] [RUNS]     (default 1000000 records, 5 runs)
//
// The clock starts when the menu bar appears: the plotter attaches it right
// after start-up's one-second wait, then selects its screen and reloads.
// Prints each run's seconds from the menu bar to the first whole chart, then
// their median. TOOL is the tool's executable, so that another build of it
// (an older one, say) can be measured beside this one.

#include "harness/x_session.h"
#include "platform/headless/headless_backend.h"
#include "platform/page/detail/frame.h"
#include "platform/runtime/detail/layer.h"
#include "plotter/program.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char *title = "QN4JVT Velkaro V0.03 18/11/17";
using Clock = std::chrono::steady_clock;

// A day of spots: two in three from the six listed stations, the others
// from 500 unlisted call signs, as bench/gnuplot-side-by-side writes them.
void write_folder(const std::filesystem::path &folder, long records) {
  std::ofstream(folder / "Velkaro.SET", std::ios::binary)
      << "spots.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n";
  std::ofstream log(folder / "spots.txt", std::ios::binary);
  log << "Spot log\r\n";
  const char *const listed[] = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"};
  char record[96];
  for (long i = 0; i < records; ++i) {
    const long minute = i * 1440 / records;
    const int snr = static_cast<int>((i * 7919) % 46) - 30;
    const int n = i % 3 == 0 ? std::snprintf(record, sizeof record, "QO%ldZ,14.074,%02ld:%02ld,FT8,%d,JO01\r\n",
                                             i % 500, minute / 60, minute % 60, snr)
                             : std::snprintf(record, sizeof record, "%s,14.074,%02ld:%02ld,FT8,%d,JO01\r\n",
                                             listed[i / 3 % 6], minute / 60, minute % 60, snr);
    log.write(record, n);
  }
}

// The page after the first reload, as the headless layer draws it.
Frame expected_page(const std::filesystem::path &folder) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend &backend = *owned;
  Layer l(std::move(owned));
  layer_install(&l);
  backend.close_button_at(1001);
  backend.run_program(program_main);
  Frame page;
  frame_build(l.page, page);
  layer_install(nullptr);
  std::filesystem::current_path(previous);
  return page;
}

// Whether the bottom 640x480 of the window's image shows `page`.
bool shows(XImage *image, const Frame &page) {
  if (image->width < page.width || image->height < page.height) return false;
  const int top = image->height - page.height;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if ((XGetPixel(image, x, top + y) & 0xFFFFFFu) != (page.at(x, y) & 0xFFFFFFu)) return false;
  return true;
}

// One start of the tool: seconds from the menu bar to the first whole chart,
// or a negative number when it did not come within the time allowed.
double one_run(const std::string &tool, const Frame &page) {
  XSession session;
  if (!session.ok()) return -1;
  ChildProgram program({tool}, session.display_name());
  const unsigned long window = session.window_wait(title, 20000);
  Display *display = XOpenDisplay(session.display_name().c_str());
  if (window == 0 || display == nullptr) return -1;
  // Without a window manager the window may stand partly off the screen,
  // and only what is on it can be read.
  XMoveWindow(display, window, 0, 0);
  XSync(display, False);
  std::optional<Clock::time_point> menu_shown;
  double seconds = -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < deadline) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) break;
    const Clock::time_point now = Clock::now();
    // The page is 480 rows high; a taller window has the menu bar above it.
    if (!menu_shown && attributes.height > page.height) menu_shown = now;
    if (menu_shown) {
      XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
      const bool done = image != nullptr && shows(image, page);
      if (image != nullptr) XDestroyImage(image);
      if (done) {
        seconds = std::chrono::duration<double>(now - *menu_shown).count();
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  XCloseDisplay(display);
  return seconds;
}

// A window that is resized or gone meanwhile refuses a read: it is tried again.
int ignore_x_error(Display *, XErrorEvent *) { return 0; }

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TOOL [RECORDS] [RUNS]\n", argv[0]);
    return 2;
  }
  const long records = argc > 2 ? std::atol(argv[2]) : 1000000;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  char pattern[] = "/tmp/velkaro-first-chart-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  write_folder(folder, records);
  const Frame page = expected_page(folder);
  // The tool reads its settings from the folder of its executable.
  const std::filesystem::path tool = folder / "velkaro";
  std::filesystem::copy_file(argv[1], tool);

  XSetErrorHandler(ignore_x_error);
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const double s = one_run(tool.string(), page);
    std::printf("run %d first_chart_seconds %.3f\n", run + 1, s);
    if (s >= 0) seconds.push_back(s);
  }
  std::filesystem::remove_all(folder);
  if (seconds.empty()) return 1;
  std::sort(seconds.begin(), seconds.end());
  std::printf("median_first_chart_seconds %.3f\n", seconds[seconds.size() / 2]);
  return 0;
}
