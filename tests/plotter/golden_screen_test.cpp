#include "platform/page/detail/page_png.h"
#include "support/plotter_scenario.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using ::testing::IsEmpty;

namespace {

// The demo settings and spot log of data/ after the first reload, pixel for
// pixel against the committed picture. To make the picture anew on purpose
// (after a change that is meant to alter the screen), run this test with
// VELKARO_UPDATE_GOLDEN=1; it then writes the picture instead of comparing.
class GoldenScreen : public PlotterScenario {
protected:
  static std::string source(const std::string &name) { return std::string(VELKARO_SOURCE_DIR) + "/" + name; }
  static std::string bytes_of(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(GoldenScreen, TheDemoAfterTheFirstReloadMatchesThePicture) {
  write("Velkaro.SET", bytes_of(source("data/Velkaro.SET")));
  write("demo-spots.txt", bytes_of(source("data/demo-spots.txt")));
  Frame shown;
  backend->at(pass_start_ms(2), [this, &shown] { shown = frame(); });
  escape_in_pass(2);
  run();
  EXPECT_THAT(error_boxes(), IsEmpty());
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);

  const std::string picture = source("tests/fixtures/demo-screen.png");
  if (std::getenv("VELKARO_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(frame_png_write(shown, picture));
    std::cout << "Wrote " << picture << "\n";
    return;
  }
  Frame expected;
  ASSERT_TRUE(frame_png_read(picture, expected)) << picture;
  ASSERT_EQ(expected.width, shown.width);
  ASSERT_EQ(expected.height, shown.height);
  int differing = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    if (shown.pixels[i] == expected.pixels[i]) continue;
    if (++differing <= 10)
      ADD_FAILURE() << "pixel " << i % 640 << "," << i / 640 << " shows " << std::hex << shown.pixels[i]
                    << " instead of " << expected.pixels[i];
  }
  EXPECT_EQ(differing, 0);
  if (differing != 0) {
    const std::filesystem::path actual = std::filesystem::absolute("failed-pages/demo-screen-actual.png");
    std::filesystem::create_directories(actual.parent_path());
    if (frame_png_write(shown, actual.string())) std::cout << "The screen shown is in " << actual.string() << "\n";
  }
}

} // namespace
