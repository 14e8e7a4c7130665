#include "support/plotter_scenario.h"

#include "platform/font.h"
#include "plotter/program.h"

#include <filesystem>
#include <ostream>
#include <regex>

void PlotterScenario::SetUp() {
  PageTest::SetUp();
  previous_directory_ = std::filesystem::current_path().string();
  std::filesystem::current_path(folder.path());
}

void PlotterScenario::TearDown() {
  std::filesystem::current_path(previous_directory_);
  PageTest::TearDown();
}

void PlotterScenario::write_settings(const std::string &log_path, const std::vector<std::string> &call_signs) {
  std::string bytes = log_path + "\r\n";
  for (const std::string &call : call_signs) bytes += call + "\r\n";
  write("Velkaro.SET", bytes);
}

void PlotterScenario::escape_in_pass(int pass) {
  key_at(pass_start_ms(pass), 27);
  key_at(pass_start_ms(pass) + 1000, ' ');
}

void PlotterScenario::run() { backend->run_program(program_main); }

std::vector<ErrorBox> PlotterScenario::error_boxes() const {
  static const std::regex caption("Unhandled Error #(-?[0-9]+)");
  static const std::regex text("Line:([0-9]+)\n(.*)\nContinue\\?");
  std::vector<ErrorBox> result;
  for (const HeadlessBackend::Box &box : backend->boxes) {
    std::smatch number;
    std::smatch body;
    if (box.critical || !std::regex_match(box.caption, number, caption) || !std::regex_match(box.text, body, text)) {
      ADD_FAILURE() << "not an error box: " << box.caption << " / " << box.text;
      continue;
    }
    result.push_back({std::stoi(number[1]), std::stoi(body[1]), body[2]});
  }
  return result;
}

PlotterState &PlotterScenario::state() { return plotter_state(); }

uint32_t PlotterScenario::colour(int32_t x, int32_t y) { return page().palette[at(x, y) & 15u]; }

std::string PlotterScenario::text_at(int32_t row, int32_t column, int32_t count) {
  const FontPixels &font = font_pixels();
  std::string text;
  for (int32_t c = column; c < column + count; ++c) {
    const int32_t x0 = 8 * (c - 1);
    const int32_t y0 = 16 * (row - 1);
    char found = '?';
    for (int code = 32; code < 127 && found == '?'; ++code) {
      bool same = true;
      for (int32_t y = 0; y < 16 && same; ++y)
        for (int32_t x = 0; x < 8 && same; ++x) {
          const bool ink =
              font[(static_cast<size_t>(code) * 16 + static_cast<size_t>(y)) * 8 + static_cast<size_t>(x)] != 0;
          same = ink == (at(x0 + x, y0 + y) != page().background);
        }
      if (same) found = static_cast<char>(code);
    }
    text.push_back(found);
  }
  return text;
}

std::ostream &operator<<(std::ostream &out, const ErrorBox &box) {
  return out << box.number << "@" << box.line << " " << box.message;
}
