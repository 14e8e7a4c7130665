#pragma once

#include "plotter/sections.h"
#include "support/page_test.h"
#include "support/page_text.h"

#include <string>

// The plotter's sections run one at a time on a fresh headless layer, with
// the screen and chart geometry of start-up and the call colours that every
// reload sets.
class PlotterSections : public PageTest {
protected:
  void SetUp() override {
    PageTest::SetUp();
    screen_set_up(s);
    s.call_colours = {2, 12, 7, 13, 1, 4, 15};
  }

  std::string text_at(int32_t row, int32_t column, int32_t count) { return page_text_at(page(), row, column, count); }

  PlotterState s;
};
