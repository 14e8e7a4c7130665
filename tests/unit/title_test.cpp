/*
 * Checks that setting the window title keeps a copy of the text, marks the title as set and tells
 * the backend once, and that the call does nothing while a runtime error is pending.
 */
#include "platform/runtime/title.h"

#include "support/fresh_layer.h"

#include <string>

namespace {

class Title : public FreshLayer {};

TEST_F(Title, KeepsACopyAndTellsTheWindow) {
  using namespace std::string_literals;
  TextValue title("QN4JVT Velkaro");
  window_title_set(title);
  // Changing the source after the call must not reach the layer's title, so the layer keeps its
  // own copy.
  title = "changed";
  EXPECT_EQ(layer_->title, "QN4JVT Velkaro");
  EXPECT_TRUE(layer_->title_set);
  EXPECT_EQ(backend->title_changes, 1);
  EXPECT_EQ(backend->find_window("QN4JVT Velkaro"), 1u);
  // The embedded zero byte checks that the whole length is kept, not just the text up to the first
  // zero.
  window_title_set(TextValue("a\0b"s));
  EXPECT_EQ(layer_->title, "a\0b"s);
}

TEST_F(Title, DoesNothingWhileAnErrorIsPending) {
  runtime_error_raise(53);
  window_title_set("x");
  EXPECT_FALSE(layer_->title_set);
  EXPECT_EQ(backend->title_changes, 0);
}

} // namespace
