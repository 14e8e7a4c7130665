/*
 * Tests MenuPress, which decides which menu item is lit from mouse presses, moves and releases and
 * from the item a poll last reported. A pressed item stays lit while the button is held, for at
 * least MenuPress::minimum_ms after the press, and after that until a poll has seen it. Dragging
 * moves the light to the item under the pointer.
 */
#include "platform/window/detail/menu_press.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One mouse event, or only a look, at a time; then the item lit with the
// position a poll has reported.
struct Step {
  enum Action { press, move, release, look } action;
  int32_t position;
  uint64_t at_ms;
  // The item passed to lit as the one a poll last reported, -1 for none.
  int32_t seen;
  // The item lit is expected to return at this step, -1 for none.
  int32_t lit;
};

struct Case {
  const char *name;
  std::vector<Step> steps;
};

TEST(MenuPress, LightsWhileHeldAndAtLeastTheMinimumAndUntilAPollHadIt) {
  constexpr uint64_t min = MenuPress::minimum_ms;
  // In the quick click, item 0 stays lit through min - 1 ms even after the release. From min on,
  // it stays lit while the poll reports -1 or 1, and goes out only once the poll reports 0, its
  // own item.
  const Case cases[] = {
      {"quick click: lit for the minimum, then until a poll had it",
       {{Step::press, 0, 1000, -1, 0},
        {Step::release, -1, 1010, -1, 0},
        {Step::look, -1, 1000 + min - 1, 0, 0},
        {Step::look, -1, 1000 + min, -1, 0},
        {Step::look, -1, 1000 + min + 900, 1, 0},
        {Step::look, -1, 1000 + min + 901, 0, -1}}},
      {"held past the minimum: lit until released",
       {{Step::press, 1, 0, -1, 1}, {Step::look, -1, 5000, 1, 1}, {Step::release, -1, 5001, 1, -1}}},
      {"dragged to the next item: that one lights at once",
       {{Step::press, 0, 0, -1, 0},
        {Step::move, 1, 50, -1, 1},
        {Step::move, 1, 60, -1, 1},
        {Step::release, -1, 70, -1, 1},
        {Step::look, -1, 50 + min, 1, -1}}},
      {"dragged off the items: the pressed one keeps its minimum",
       {{Step::press, 0, 0, -1, 0},
        {Step::move, -1, 10, 0, 0},
        {Step::look, -1, min, 0, -1},
        {Step::move, 0, min + 10, -1, 0}}},
      {"pressed beside the items, then dragged onto one", {{Step::press, -1, 0, -1, -1}, {Step::move, 1, 20, -1, 1}}},
      {"moving without the button lights nothing",
       {{Step::move, 0, 0, -1, -1},
        {Step::press, -1, 5, -1, -1},
        {Step::release, -1, 6, -1, -1},
        {Step::move, 1, 7, -1, -1}}},
      {"a second click on the lit item does not restart its minimum",
       {{Step::press, 0, 0, -1, 0},
        {Step::release, -1, 5, -1, 0},
        {Step::press, 0, 200, -1, 0},
        {Step::release, -1, 210, -1, 0},
        {Step::look, -1, min, 0, -1}}},
  };
  for (const Case &c : cases) {
    MenuPress press;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step &s = c.steps[i];
      // Each step does at most one mouse action; a look only queries lit at its time.
      if (s.action == Step::press) press.press(s.position, s.at_ms);
      if (s.action == Step::move) press.move(s.position, s.at_ms);
      if (s.action == Step::release) press.release();
      // lit is checked after every step, actions included, with the step's time and polled item.
      EXPECT_EQ(press.lit(s.at_ms, s.seen), s.lit) << c.name << ", step " << i + 1;
    }
  }
}

} // namespace
