#pragma once

#include "platform/page/detail/page_png.h"
#include "platform/runtime/detail/layer.h"
#include "support/fresh_layer.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <utility>

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// A fresh layer whose page is left as a PNG picture when a test fails, to
// look at: failed-pages/<suite>.<test>.png beside the test program's run.
class PageTest : public FreshLayer {
protected:
  void TearDown() override {
    const std::filesystem::path picture = picture_path();
    if (HasFailure()) {
      std::filesystem::create_directories(picture.parent_path());
      if (page_png_write(page(), picture.string())) std::cout << "The page is in " << picture.string() << "\n";
    } else {
      std::filesystem::remove(picture); // from an earlier failing run
    }
    FreshLayer::TearDown();
  }

  Page &page() { return layer_->page; }
  uint8_t at(int32_t x, int32_t y) { return page().at(x, y); }
  // The positions of every pixel that is not attribute 0.
  PixelSet drawn() {
    PixelSet result;
    for (int32_t y = 0; y < page().height; ++y)
      for (int32_t x = 0; x < page().width; ++x)
        if (at(x, y) != 0) result.insert({x, y});
    return result;
  }
  // The positions of `pixels` that lie on the page.
  PixelSet on_page(const PixelSet &pixels) {
    PixelSet result;
    for (const auto &[x, y] : pixels)
      if (x >= 0 && x < page().width && y >= 0 && y < page().height) result.insert({x, y});
    return result;
  }

private:
  std::filesystem::path picture_path() {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
    for (char &c : name)
      if (c == '/') c = '_'; // parameterised tests
    return std::filesystem::absolute(std::filesystem::path("failed-pages") / name);
  }
};
