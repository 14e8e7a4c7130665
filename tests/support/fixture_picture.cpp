/*
 * Compares a rendered Frame with a committed PNG pixel by pixel, or rewrites that PNG when
 * VELKARO_UPDATE_GOLDEN is set. source_path roots every fixture in VELKARO_SOURCE_DIR, so the
 * working directory plays no part.
 */
#include "support/fixture_picture.h"

#include "platform/page/detail/page_png.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

std::string source_path(const std::string &name) { return std::string(VELKARO_SOURCE_DIR) + "/" + name; }

void expect_fixture_picture(const Frame &shown, const std::string &fixture_name) {
  const std::string picture = source_path("tests/fixtures/" + fixture_name + ".png");
  if (std::getenv("VELKARO_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(frame_png_write(shown, picture));
    std::cout << "Wrote " << picture << "\n";
    return;
  }
  Frame expected;
  ASSERT_TRUE(frame_png_read(picture, expected)) << picture;
  ASSERT_EQ(expected.width, shown.width);
  // Both sizes are checked first, so expected.pixels can be indexed with shown's indices.
  ASSERT_EQ(expected.height, shown.height);
  int differing = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    if (shown.pixels[i] == expected.pixels[i]) continue;
    // Every differing pixel is counted, but only the first ten are reported.
    if (++differing <= 10)
      ADD_FAILURE() << "pixel " << i % static_cast<size_t>(shown.width) << "," << i / static_cast<size_t>(shown.width)
                    << " shows " << std::hex << shown.pixels[i] << " instead of " << expected.pixels[i];
  }
  EXPECT_EQ(differing, 0) << "the screen differs from " << picture;
  if (differing == 0) return;
  const std::filesystem::path actual = std::filesystem::absolute(
      "failed-pages/" + std::filesystem::path(fixture_name).filename().string() + "-actual.png");
  std::filesystem::create_directories(actual.parent_path());
  if (frame_png_write(shown, actual.string())) std::cout << "The screen shown is in " << actual.string() << "\n";
}
