#include "support/fixture_picture.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using ::testing::IsEmpty;

namespace {

// The demo settings and spot log of data/ after the first reload, pixel for
// pixel against the committed picture. To make the picture anew on purpose
// (after a change that is meant to alter the screen), run this test with
// VELKARO_UPDATE_GOLDEN=1; it then writes the picture instead of comparing.
class GoldenScreen : public PlotterScenario {
protected:
  static std::string bytes_of(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(GoldenScreen, TheDemoAfterTheFirstReloadMatchesThePicture) {
  write("Velkaro.SET", bytes_of(source_path("data/Velkaro.SET")));
  write("demo-spots.txt", bytes_of(source_path("data/demo-spots.txt")));
  Frame shown;
  backend->at(pass_start_ms(2), [this, &shown] { shown = frame(); });
  escape_in_pass(2);
  run();
  EXPECT_THAT(error_boxes(), IsEmpty());
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);

  expect_fixture_picture(shown, "demo-screen");
}

} // namespace
