/*
 * Checks the screen layer's page calls against snapshots of page state. On the initial 80 by 25
 * text screen, drawing is refused with error 5, and of the modes tried only mode 12 is taken. On a
 * graphics page, clear, palette and colour calls are checked for their effects and range checks.
 * PageState copies everything those calls may change, so a test can assert that a refused or
 * blocked call left it all alone. page_operations gives one changing call of each kind, shared by
 * the pending-error test and the version test.
 */
#include "platform/page/draw.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"

#include "graphics_page.h"

#include <functional>
#include <vector>

namespace {

using Operation = std::function<void()>;

// Every operation that may change the page, each with arguments that would.
const std::vector<std::pair<const char *, Operation>> &page_operations() {
  // Built on the first call and kept, so both tests that use it walk the same nine calls in the
  // same order.
  static const std::vector<std::pair<const char *, Operation>> operations = {
      {"screen_clear", [] { screen_clear(0, 0, {}); }},
      {"palette_set", [] { palette_set(1, 0x3F, palette_both_given); }},
      {"colour_set", [] { colour_set(4, 2, 0, colour_foreground_given | colour_background_given); }},
      {"line_draw", [] { line_draw(1, 1, 50, 20, 3, line_shape_line, 0, line_first_given | line_colour_given); }},
      {"box", [] { line_draw(1, 1, 50, 20, 3, line_shape_filled_box, 0, line_first_given | line_colour_given); }},
      {"circle_draw", [] { circle_draw(100, 100, 20, 5, 0, 0, 0, circle_colour_given); }},
      {"pixel_set", [] { pixel_set(7, 8, 9, pixel_colour_given); }},
      {"cursor_locate", [] { cursor_locate(5, 6, 0, 0, 0, cursor_row_given | cursor_column_given); }},
      {"print_text", [] { print_text("Hello", 1); }},
  };
  return operations;
}

// The defaulted == compares every field, pixels element by element, so one changed pixel or
// palette entry makes two states unequal.
struct PageState {
  int32_t mode, row, column;
  bool held;
  uint32_t foreground, background, draw_colour;
  float last_x, last_y;
  std::vector<uint8_t> pixels;
  std::array<uint32_t, 16> palette;
  bool operator==(const PageState &) const = default;
};

PageState state_of(const Page &p) {
  return {p.mode,        p.cursor_row, p.cursor_column, p.cursor_held, p.foreground, p.background,
          p.draw_colour, p.last_x,     p.last_y,        p.pixels(),    p.palette};
}

using InitialScreen = PageTest;
using Screen = GraphicsPage;

// 640 by 400 pixels over 80 by 25 cells gives each cell 8 pixels across and 16 down.
TEST_F(InitialScreen, IsAnEmptyTextScreenOf80By25Cells) {
  EXPECT_EQ(page().mode, 0);
  EXPECT_EQ(page().width, 640);
  EXPECT_EQ(page().height, 400);
  EXPECT_EQ(page().text_columns, 80);
  EXPECT_EQ(page().text_rows, 25);
  EXPECT_EQ(page().palette, page_standard_palette);
  EXPECT_TRUE(drawn().empty());
}

// Each drawing call must set pending error 5 and leave the page equal to its snapshot; the error
// is reset first so one call's error cannot pass for the next.
TEST_F(InitialScreen, DrawingRaisesError5AndChangesNothing) {
  const std::vector<std::pair<const char *, Operation>> drawing = {
      {"line", [] { line_draw(1, 1, 50, 20, 3, line_shape_line, 0, line_first_given | line_colour_given); }},
      {"circle", [] { circle_draw(100, 100, 20, 5, 0, 0, 0, circle_colour_given); }},
      {"pixel", [] { pixel_set(7, 8, 9, pixel_colour_given); }},
  };
  for (const auto &[name, draw] : drawing) {
    SCOPED_TRACE(name);
    words().pending_error = 0;
    const PageState before = state_of(page());
    draw();
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_TRUE(state_of(page()) == before);
  }
}

TEST_F(InitialScreen, PrintsInItsCells) {
  print_text("A", 0);
  EXPECT_FALSE(drawn().empty());
  EXPECT_EQ(page().cursor_column, 2);
}

TEST_F(InitialScreen, Mode12MakesTheEmptyGraphicsPage) {
  // The print makes drawn() non-empty, so its emptiness after the switch shows that mode 12
  // cleared it; the version is taken before, so the switch must raise it.
  print_text("A", 0);
  const uint64_t version = page().version;
  screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
  EXPECT_EQ(words().pending_error, 0);
  EXPECT_EQ(page().mode, 12);
  EXPECT_EQ(page().width, 640);
  EXPECT_EQ(page().height, 480);
  EXPECT_EQ(page().text_columns, 80);
  EXPECT_EQ(page().text_rows, 30);
  // Rows 1 to 29 form the text window; row 30, the last of the 30 rows of 16 pixels, lies outside
  // it.
  EXPECT_EQ(page().window_top, 1);
  EXPECT_EQ(page().window_bottom, 29);
  EXPECT_EQ(page().colour_mask, 15);
  EXPECT_EQ(page().pixels().size(), 640u * 480u);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(page().palette, page_standard_palette);
  EXPECT_EQ(page().cursor_row, 1);
  EXPECT_EQ(page().cursor_column, 1);
  EXPECT_FALSE(page().cursor_held);
  EXPECT_EQ(page().foreground, 15u);
  EXPECT_EQ(page().background, 0u);
  EXPECT_EQ(page().last_x, 320.0f);
  EXPECT_EQ(page().last_y, 240.0f);
  EXPECT_GT(page().version, version);
  EXPECT_EQ(backend->frames_wanted, 1);
}

TEST_F(InitialScreen, ModesThisLayerDoesNotHaveRaiseError5) {
  for (int32_t mode : {1, 2, 3, 4, 5, 6, 7, 11, 13, 14, 100, -1}) {
    SCOPED_TRACE(mode);
    words().pending_error = 0;
    screen_mode_set(mode, 0, 0, 0, 0, screen_mode_given);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(page().mode, 0);
  }
  words().pending_error = 0;
  // Mode 12 itself is refused when active page 1 is asked for, and the mode stays 0.
  screen_mode_set(12, 0, 1, 0, 0, screen_mode_given | screen_active_page_given);
  EXPECT_EQ(words().pending_error, 5);
  EXPECT_EQ(page().mode, 0);
}

TEST_F(Screen, Mode12AgainLeavesThePageAsItIs) {
  pixel_set(5, 5, 3, pixel_colour_given);
  screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
  EXPECT_EQ(at(5, 5), 3);
  EXPECT_EQ(backend->frames_wanted, 1);
}

TEST_F(Screen, NothingHappensWhileAnErrorIsPending) {
  const std::vector<std::pair<const char *, Operation>> others = {
      {"screen_mode_set", [] { screen_mode_set(0, 0, 0, 0, 0, screen_mode_given); }},
      {"palette defaults", [] { palette_set(0, 0, {}); }},
  };
  // Moves entry 3 off its default, so the palette-defaults call would show a change if it ran.
  palette_set(3, 0x010203, palette_both_given);
  words().pending_error = 62;
  const PageState before = state_of(page());
  const uint64_t version = page().version;
  for (const auto &list : {page_operations(), others}) {
    for (const auto &[name, operation] : list) {
      SCOPED_TRACE(name);
      operation();
      EXPECT_TRUE(state_of(page()) == before);
      EXPECT_EQ(page().version, version);
      EXPECT_EQ(words().pending_error, 62);
    }
  }
}

TEST_F(Screen, EveryChangeOfPixelsOrPaletteMovesTheVersion) {
  for (const auto &[name, operation] : page_operations()) {
    SCOPED_TRACE(name);
    const PageState before = state_of(page());
    const uint64_t version = page().version;
    operation();
    // Operations run one after another, so each compares with what the previous one left; a call
    // that changes neither pixels nor palette need not move the version.
    if (state_of(page()).pixels != before.pixels || state_of(page()).palette != before.palette) {
      EXPECT_GT(page().version, version);
    }
  }
}

TEST_F(Screen, ClearFillsWithTheBackgroundAndSendsTheCursorHome) {
  // The whole page is 9 and the cursor is away from home, so the clear must repaint every pixel
  // and move the cursor back.
  line_draw(0, 0, 639, 479, 9, line_shape_filled_box, 0, line_first_given | line_colour_given);
  cursor_locate(20, 30, 0, 0, 0, cursor_row_given | cursor_column_given);
  colour_set(0, 6, 0, colour_background_given);
  screen_clear(0, 0, {});
  EXPECT_EQ(words().pending_error, 0);
  // ASSERT stops at the first wrong sample instead of reporting thousands.
  for (int32_t y = 0; y < 480; y += 7)
    for (int32_t x = 0; x < 640; x += 5) ASSERT_EQ(at(x, y), 6);
  EXPECT_EQ(page().cursor_row, 1);
  EXPECT_EQ(page().cursor_column, 1);
  EXPECT_EQ(page().last_x, 320.0f);
  EXPECT_EQ(page().last_y, 240.0f);
  EXPECT_EQ(backend->frames_wanted, 2);
}

TEST_F(Screen, ClearWithABadMethodOrColourRaisesError5AndClearsNothing) {
  struct Case {
    int32_t method;
    uint32_t colour;
    ScreenClearPresence presence;
  };
  // Each case flags one argument as given and puts it out of range: methods 3 and -1, colours 16
  // and 0xFFFFFFFF.
  for (const Case &c : {Case{3, 0, screen_clear_method_given}, Case{-1, 0, screen_clear_method_given},
                        Case{0, 16, screen_clear_colour_given}, Case{0, 0xFFFFFFFF, screen_clear_colour_given}}) {
    words().pending_error = 0;
    pixel_set(1, 1, 2, pixel_colour_given);
    screen_clear(c.method, c.colour, c.presence);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(at(1, 1), 2);
  }
}

TEST_F(Screen, ClearOfTheTextWindowKeepsTheLastRow) {
  line_draw(0, 0, 639, 479, 9, line_shape_filled_box, 0, line_first_given | line_colour_given);
  // Method 2 clears rows 1 to 29, which end at y 463; row 30 starts at y 464 = 29 × 16 and keeps
  // its 9.
  screen_clear(2, 0, screen_clear_method_given);
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(639, 463), 0);
  EXPECT_EQ(at(0, 464), 9);
  EXPECT_EQ(at(639, 479), 9);
}

TEST_F(Screen, PaletteComponentsWidenFrom6To8Bits) {
  struct Case {
    uint32_t six;
    uint32_t eight;
  };
  // Each expected value equals six × 4 + six / 16, so the top two bits fill the bottom: 51 gives
  // 204 + 3 = 207, 1 gives 4 + 0 = 4.
  for (const Case &c : {Case{0, 0}, Case{51, 207}, Case{62, 251}, Case{63, 255}, Case{16, 65}, Case{1, 4}}) {
    SCOPED_TRACE(c.six);
    palette_set(2, c.six, palette_both_given);
    // A component in the lowest byte lands in bits 16 to 23 of the entry, the middle byte stays,
    // and the top byte moves to the bottom.
    EXPECT_EQ(page().palette[2], c.eight << 16);
    palette_set(2, c.six << 8, palette_both_given);
    EXPECT_EQ(page().palette[2], c.eight << 8);
    palette_set(2, c.six << 16, palette_both_given);
    EXPECT_EQ(page().palette[2], c.eight);
  }
  palette_set(0, 0x333E3F, palette_both_given);
  EXPECT_EQ(page().palette[0], 0xFFFBCFu);
  EXPECT_EQ(words().pending_error, 0);
}

TEST_F(Screen, PaletteRefusesBadAttributesAndColours) {
  struct Case {
    uint32_t attribute;
    uint32_t colour;
  };
  // Attributes of 16 and up fail; colours fail when any byte is above 0x3F or any bit above bit 23
  // is set.
  for (const Case &c : {Case{16, 0}, Case{255, 0}, Case{0xFFFFFFFF, 0}, Case{1, 0x40}, Case{1, 0x4000},
                        Case{1, 0x400000}, Case{1, 0x01000000}, Case{1, 0x3F3FFF}}) {
    SCOPED_TRACE(c.attribute);
    words().pending_error = 0;
    palette_set(c.attribute, c.colour, palette_both_given);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(page().palette, page_standard_palette);
  }
}

TEST_F(Screen, PaletteLooksAtTheAttributesLow8BitsAndReturnsToTheDefaults) {
  // 0x105 is taken as attribute 5 because only its low 8 bits count; 255 and 0xFFFFFFFF fail
  // because their low bytes are 255.
  palette_set(0x105, 0x3F3F3F, palette_both_given);
  EXPECT_EQ(words().pending_error, 0);
  EXPECT_EQ(page().palette[5], 0xFFFFFFu);
  palette_set(0, 0, {});
  EXPECT_EQ(page().palette, page_standard_palette);
}

TEST_F(Screen, ColourSetChangesOnlyWhatIsGiven) {
  // The 99s are out of range but not flagged as given, so they are neither applied nor checked and
  // no error follows.
  colour_set(4, 99, 99, colour_foreground_given);
  EXPECT_EQ(page().foreground, 4u);
  EXPECT_EQ(page().background, 0u);
  colour_set(99, 7, 99, colour_background_given);
  EXPECT_EQ(page().foreground, 4u);
  EXPECT_EQ(page().background, 7u);
  colour_set(1, 1, 1, {});
  EXPECT_EQ(page().foreground, 4u);
  EXPECT_EQ(words().pending_error, 0);
}

TEST_F(Screen, ColourSetRefusesBordersAndColoursAbove15BeforeAnyChange) {
  struct Case {
    uint32_t foreground, background, border;
    ColourPresence presence;
  };
  // The last case gives a border, refused whatever its value, and its foreground 1 must not be
  // applied first.
  for (const Case &c : {Case{16, 1, 0, colour_foreground_given | colour_background_given},
                        Case{1, 16, 0, colour_foreground_given | colour_background_given},
                        Case{0xFFFFFFFF, 1, 0, colour_foreground_given | colour_background_given},
                        Case{1, 1, 0, colour_foreground_given | colour_border_given}}) {
    words().pending_error = 0;
    colour_set(c.foreground, c.background, c.border, c.presence);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(page().foreground, 15u);
    EXPECT_EQ(page().background, 0u);
  }
}

} // namespace
