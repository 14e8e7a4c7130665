// A small program of the layer for the real-window tests and the idle
// benchmark: the tool's window runtime around a routine named by argv[1].

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/layer.h"
#include "platform/title.h"
#include "platform/winapi/user32.h"
#include "platform/window/window_runtime.h"
#include "window/test_page.h"

#include <cstdio>
#include <string>

namespace {

std::string scenario;

void say(const std::string &line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// As the program's end does after its last key.
void stop() {
  layer().words.stop_flag = 1;
  layer().backend->program_thread_stopped();
}

// Reports every key taken, ends on Escape; paced like the plotter's loop.
[[noreturn]] void keys_until_escape(double pass_seconds) {
  for (;;) {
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
    for (int x = 0; x < page.width; ++x)
      page.pixels[static_cast<size_t>(y) * static_cast<size_t>(page.width) + static_cast<size_t>(x)] =
          test_page_attribute(x, y);
  for (uint8_t a = 0; a < page.palette.size(); ++a) page.palette[a] = test_page_colour(a);
  ++page.version;
}

void routine() {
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
  if (scenario == "error") {
    window_title_set("Velkaro error test");
    runtime_error_raise(5);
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
  window_runtime_run(routine);
}
