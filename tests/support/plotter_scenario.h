#pragma once

#include "platform/input/keyboard.h"
#include "platform/page/detail/frame.h"
#include "plotter/state.h"
#include "support/page_test.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Names the cases of a parameterised test by their `name` field.
struct CaseName {
  template <typename Param> std::string operator()(const ::testing::TestParamInfo<Param> &info) const {
    return info.param.name;
  }
};

// One spot-log record of the given call sign, time and SNR item, its other
// three items filled in, ending with CR LF.
std::string spot_record(std::string_view call_sign, std::string_view time, std::string_view snr);

// An error box as the plotter's tests read it.
struct ErrorBox {
  int32_t number;
  int32_t line;
  std::string message;
  friend bool operator==(const ErrorBox &, const ErrorBox &) = default;
};
// Prints as "number@line message" in failure messages.
std::ostream &operator<<(std::ostream &out, const ErrorBox &box);

// The plotter on the headless layer: a folder of its own as the working
// directory for the settings file and the spot log, scripted keys and box
// answers, waits on the virtual clock. run() returns once the program has
// stopped, and the test reads the boxes, the page and the plotter's state.
class PlotterScenario : public PageTest {
protected:
  // The virtual time at which a pass starts: one second of start-up, then
  // 100 ms a pass (the reload passes take no virtual time).
  static constexpr uint64_t pass_start_ms(int pass) { return 1000 + 100 * static_cast<uint64_t>(pass - 1); }

  void SetUp() override;
  void TearDown() override;

  void write(const std::string &name, const std::string &bytes) { folder.write(name, bytes); }
  // A settings file of the log path and six call signs, one per line.
  void write_settings(const std::string &log_path, const std::vector<std::string> &call_signs);
  // The settings most scenarios use: "log.txt" and the listed call signs QX1AB to QX6KL.
  void write_listed_settings() { write_settings("log.txt", {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"}); }
  // Writes `log` as "log.txt", runs one reload and ends in the next pass.
  void reload_once(const std::string &log) {
    write("log.txt", log);
    escape_in_pass(2);
    run();
  }

  void key_at(uint64_t at_ms, uint8_t character) { backend->key_at(at_ms, KeyStroke{character}); }
  // Escape during the given pass, and a key for the prompt after it.
  void escape_in_pass(int pass);

  // Runs the program on a fresh state until it stops; each error box is
  // answered from the backend's box_answers, then Yes.
  void run();

  // The Yes/No boxes shown, in order.
  std::vector<ErrorBox> error_boxes() const;

  // The state of the program that run() ran.
  PlotterState &state();
  // The colour a pixel shows, 0xRRGGBB.
  uint32_t colour(int32_t x, int32_t y);
  // The page seen through its palette.
  Frame frame();
  // Keeps the page's attributes as they stand when `pass` starts.
  void keep_page_at_pass(int pass, std::vector<uint8_t> &kept);
  // The characters printed in `count` cells from row, column (a cell that
  // holds no glyph of the font reads as '?').
  std::string text_at(int32_t row, int32_t column, int32_t count);

  TempFolder folder;

private:
  std::string previous_directory_;
  std::unique_ptr<PlotterState> state_;
};
