// A small program of the layer for the real-window tests and the idle
// benchmark: the tool's window runtime around a routine named by argv[1].

#include "harness/test_page.h"
#include "platform/files/detail/serial_port.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/title.h"
#include "platform/winapi/user32.h"
#include "platform/window/window_runtime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string scenario;
std::vector<std::string> arguments;

void say(const std::string &line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// As the program's end does after its last key.
void stop() {
  layer().words.stop_flag = 1;
  layer().backend->program_thread_stopped();
}

// Reports every key taken, ends on Escape; paced like the plotter's loop,
// with `each_pass` run at the start of every pass.
[[noreturn]] void keys_until_escape(double pass_seconds, const std::function<void()> &each_pass = {}) {
  for (;;) {
    if (each_pass) each_pass();
    const TextValue key = key_poll();
    if (!key.empty()) {
      std::string line = "key";
      char hex[4];
      for (int32_t i = 0; i < key.length(); ++i) {
        std::snprintf(hex, sizeof hex, " %02x", key.byte(i));
        line += hex;
      }
      say(line);
      if (key.view() == "\x1b") stop();
    }
    delay_seconds(pass_seconds);
  }
}

// The test page, written straight into the layer's page.
void page_draw() {
  Page &page = layer().page;
  std::lock_guard<std::mutex> guard(page.lock);
  page_reset(page, page_graphics_mode);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) page.set(x, y, test_page_attribute(x, y));
  for (uint8_t a = 0; a < page.palette.size(); ++a) page.palette[a] = test_page_colour(a);
  ++page.version;
}

// A bar of the tool's two items on the window, polled as the plotter polls
// it: each item that has become highlighted since the last pass is reported.
void menu_bar_run() {
  window_title_set("Velkaro menu test");
  page_draw();
  HWND window = 0;
  while ((window = FindWindowA(nullptr, "Velkaro menu test")) == 0) delay_seconds(0.02);
  const HMENU menu = CreateMenu();
  for (const char *text : {"Edit setup file", "Help"}) {
    char room[32];
    std::snprintf(room, sizeof room, "%s", text);
    MENUITEMINFO item{};
    item.cbSize = menu_item_info_size;
    item.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    item.wID = static_cast<uint32_t>(GetMenuItemCount(menu));
    item.dwTypeData = room;
    InsertMenuItemA(menu, item.wID, 1, &item);
  }
  SetMenu(window, menu);
  std::array<bool, 2> was_lit{};
  keys_until_escape(0.02, [&] {
    for (uint32_t position = 0; position < was_lit.size(); ++position) {
      MENUITEMINFO asked{};
      asked.cbSize = menu_item_info_size;
      asked.fMask = MIIM_STATE;
      GetMenuItemInfoA(menu, position, 1, &asked);
      const bool lit = (asked.fState & MFS_HILITE) != 0;
      if (lit && !was_lit[position]) say("highlighted " + std::to_string(position));
      was_lit[position] = lit;
    }
  });
}

void routine() {
  if (scenario == "menu") menu_bar_run();
  if (scenario == "title") {
    delay_seconds(1.5);
    window_title_set("Velkaro window test");
    // The title reaches the title bar within a tick of the window's timer.
    delay_seconds(0.2);
    say(FindWindowA(nullptr, "Velkaro window test") != 0 && FindWindowA(nullptr, "Untitled") == 0 ? "found by title"
                                                                                                  : "not found");
    keys_until_escape(0.02);
  }
  if (scenario == "page" || scenario == "idle") {
    window_title_set("Velkaro page test");
    page_draw();
    keys_until_escape(scenario == "idle" ? 0.1 : 0.02);
  }
  if (scenario == "blocked") {
    // A serial port set up for reading (argument 1), then a system call that
    // never returns: the open of a FIFO without a writer (argument 2).
    window_title_set("Velkaro blocked test");
    SerialSettings settings;
    const OpenedFile port = serial_port_open(arguments.at(0), settings);
    say(port.error == 0 ? "port set up" : "port refused");
    ::open(arguments.at(1).c_str(), O_RDONLY);
    say("not blocked");
  }
  if (scenario == "error") {
    window_title_set("Velkaro error test");
    runtime_error_raise(error_illegal_function_call);
    statement_check(42);
    say("continued");
    keys_until_escape(0.02);
  }
  window_title_set("Velkaro key test");
  keys_until_escape(0.02);
}

} // namespace

int main(int argc, char **argv) {
  scenario = argc > 1 ? argv[1] : "";
  arguments.assign(argv + std::min(argc, 2), argv + argc);
  window_runtime_run(routine);
}
