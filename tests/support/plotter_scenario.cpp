/*
 * Runs the plotter on the headless layer inside the test's temporary folder and reads back the
 * boxes, the page and the program's state. SetUp makes the folder the working directory, so the
 * program's relative names such as Velkaro.SET and log.txt land there. TearDown restores the
 * previous directory before PageTest's TearDown builds its absolute failure-picture path.
 */
#include "support/plotter_scenario.h"

#include "plotter/program.h"
#include "support/page_text.h"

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
  // The settings file holds the log path, then one call sign per line, each line ending in CR LF.
  for (const std::string &call : call_signs) bytes += call + "\r\n";
  write("Velkaro.SET", bytes);
}

std::string spot_record(std::string_view call_sign, std::string_view time, std::string_view snr) {
  return std::string(call_sign) + ",14.074," + std::string(time) + ",FT8," + std::string(snr) + ",JO01\r\n";
}

void PlotterScenario::escape_in_pass(int pass) {
  key_at(pass_start_ms(pass), 27);
  // The space comes one second after Escape to answer the prompt that Escape brings up.
  key_at(pass_start_ms(pass) + 1000, ' ');
}

void PlotterScenario::run() {
  // Each run gets a fresh state, so state() reflects only the latest run.
  state_ = std::make_unique<PlotterState>();
  backend->run_program([this] { program_run(*state_); });
}

std::vector<ErrorBox> PlotterScenario::error_boxes() const {
  static const std::regex caption("Unhandled Error #(-?[0-9]+)");
  static const std::regex text("Line:([0-9]+)\n(.*)\nContinue\\?");
  std::vector<ErrorBox> result;
  for (const HeadlessBackend::Box &box : backend->boxes) {
    std::smatch number;
    std::smatch body;
    // A box counts only when it is not critical and both its caption and its text match. Any other
    // box is a failure and is left out of the result.
    if (box.critical || !std::regex_match(box.caption, number, caption) || !std::regex_match(box.text, body, text)) {
      ADD_FAILURE() << "not an error box: " << box.caption << " / " << box.text;
      continue;
    }
    result.push_back({std::stoi(number[1]), std::stoi(body[1]), body[2]});
  }
  return result;
}

PlotterState &PlotterScenario::state() { return *state_; }

// The low four bits of the attribute select the palette entry.
uint32_t PlotterScenario::colour(int32_t x, int32_t y) { return page().palette[at(x, y) & 15u]; }

Frame PlotterScenario::frame() {
  Frame result;
  std::lock_guard<std::mutex> guard(page().lock);
  frame_build(page(), result);
  return result;
}

void PlotterScenario::keep_page_at_pass(int pass, std::vector<uint8_t> &kept) {
  // kept is captured by reference, so the caller must keep it alive until run() returns.
  backend->at(pass_start_ms(pass), [this, &kept] { kept = page().pixels(); });
}

std::string PlotterScenario::text_at(int32_t row, int32_t column, int32_t count) {
  return page_text_at(page(), row, column, count);
}

std::ostream &operator<<(std::ostream &out, const ErrorBox &box) {
  return out << box.number << "@" << box.line << " " << box.message;
}
