#pragma once

#include "platform/page/screen.h"
#include "support/page_test.h"

// The same on the 640x480 page of 16 colour attributes.
class GraphicsPage : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
  }
};
