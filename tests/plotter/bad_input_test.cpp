#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Logs that no writer should produce: the reload reads them to the end and
// shows only the boxes that reading such a log gives (an item past the end
// of the log, an SNR out of range), and the tool goes on to its next pass.
class BadInput : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_listed_settings();
  }
  void reload_and_end(const std::string &log) {
    reload_once(log);
    const std::set<std::pair<int32_t, int32_t>> allowed = {{62, 244}, {62, 248}, {6, 248}};
    for (const ErrorBox &box : error_boxes()) EXPECT_TRUE(allowed.contains({box.number, box.line})) << box;
    // The Escape of the next pass was taken: the reload came to its end.
    EXPECT_EQ(text_at(30, 1, 25), "Press any key to continue");
    EXPECT_EQ(backend->exit_code, 0);
  }
};

class RandomLog : public BadInput, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RandomLog, OfRandomBytes) {
  std::mt19937 random(GetParam());
  std::string log;
  for (int i = 0; i < 6000; ++i) {
    auto byte = static_cast<char>(random() % 256);
    // Half of the logs run past their first Ctrl-Z byte, which ends a log.
    if (GetParam() % 2 == 0 && byte == '\x1a') byte = ',';
    log.push_back(byte);
  }
  reload_and_end(log);
}

TEST_P(RandomLog, OfOutlandishItems) {
  const std::vector<std::string> call_signs = {"QX1AB",
                                               "QX1ab",
                                               "",
                                               " ",
                                               "\"QX2CD",
                                               "ZZ9ZZ",
                                               std::string(10000, 'Q'),
                                               std::string(10000, ','),
                                               "A\x07"
                                               "B",
                                               "C\x0c"
                                               "D",
                                               "E\r\nF",
                                               std::string(300, '\t'),
                                               "QX6KL "};
  const std::vector<std::string> times = {
      "99:99", "-9:-9", "", "::", "\t", "&H7FFFFFFFFFFFFFFF:&O7", "1e308", "12:30", ".1:.2", std::string(5000, '9')};
  const std::vector<std::string> snrs = {"40000",
                                         "-40000",
                                         "32767",
                                         "-32768",
                                         "32767.5",
                                         "-32768.5",
                                         "1E4000",
                                         "-1D-4000",
                                         "&HFFFFFFFFFFFFFFFFF",
                                         "&O7777777777777777777777",
                                         "",
                                         "x",
                                         "\t-7",
                                         "- 5",
                                         std::string(400, '9')};
  std::mt19937 random(GetParam());
  std::string log = "heading\r\n";
  for (int record = 0; record < 60; ++record)
    log += spot_record(call_signs[random() % call_signs.size()], times[random() % times.size()],
                       snrs[random() % snrs.size()]);
  reload_and_end(log);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLog, ::testing::Range(1u, 13u));

TEST_F(BadInput, ACallSignOf10000BytesGoesOnTheListAndShowsCut) {
  const std::string call(10000, 'Z');
  reload_and_end("h\r\n" + spot_record(call, "12:00", "-5") + spot_record("YY8YY", "12:00", "-5"));
  EXPECT_THAT(error_boxes(), ::testing::IsEmpty());
  // Nothing after the first 56 bytes can show, so the list stops there.
  EXPECT_EQ(std::string(state().other_calls.view()), call + " ");
  EXPECT_EQ(text_at(29, 19, 56), std::string(56, 'Z'));
}

} // namespace
