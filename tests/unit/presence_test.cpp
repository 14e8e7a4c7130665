/*
 * Checks at compile time that each page operation accepts only its own presence-mask type, and at
 * run time that flags of one type combine with | and are tested with has. The static_asserts fail
 * the build, not a test, if a mask would convert from another mask type or from a plain integer.
 */
#include "platform/page/draw.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Each operation takes its own flags only: a mask of another operation, even
// one with the same bits, or a bare number, does not compile.
static_assert(std::is_invocable_v<decltype(pixel_set), float, float, uint32_t, PixelPresence>);
static_assert(!std::is_invocable_v<decltype(pixel_set), float, float, uint32_t, CirclePresence>);
static_assert(!std::is_invocable_v<decltype(pixel_set), float, float, uint32_t, int32_t>);
static_assert(!std::is_invocable_v<decltype(circle_draw_walked), double, double, double, uint32_t, double, double,
                                   double, LinePresence>);
static_assert(!std::is_invocable_v<decltype(line_draw), float, float, float, float, uint32_t, LineShape, uint32_t,
                                   CirclePresence>);
static_assert(
    !std::is_invocable_v<decltype(line_draw), float, float, float, float, uint32_t, int32_t, uint32_t, LinePresence>);
static_assert(!std::is_invocable_v<decltype(screen_clear), int32_t, uint32_t, ColourPresence>);

TEST(PresenceMasks, FlagsCombineAndAreToldApart) {
  const LinePresence mask = line_first_given | line_colour_given;
  EXPECT_TRUE(has(mask, line_first_given));
  EXPECT_TRUE(has(mask, line_colour_given));
  EXPECT_FALSE(has(mask, line_second_relative));
  // has is true when the mask shares any flag with its second argument: neither of these flags is
  // set, while in the next check line_colour_given alone makes it true even though
  // line_style_given is absent.
  EXPECT_FALSE(has(mask, line_first_relative | line_style_given));
  EXPECT_TRUE(has(mask, line_style_given | line_colour_given));
  // A default-constructed mask has no flag set.
  EXPECT_FALSE(has(CursorPresence{}, cursor_row_given));
}

} // namespace
