// Printing against a reference written here from what the screen must show,
// which paints every glyph and makes every scroll and clear at once, on a
// plain array of pixels. The page itself leaves glyphs in their cells and
// owes its scrolls and whole-page fills until a row is needed; whatever it
// owes, every read must see what the reference holds at that moment.

#include "platform/headless/headless_backend.h"
#include "platform/page/detail/font.h"
#include "platform/page/detail/frame.h"
#include "platform/page/print.h"
#include "platform/page/screen.h"
#include "platform/runtime/detail/layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The screen worked out byte by byte.
class Reference {
public:
  // Of the same size, text window and colours as `page`.
  explicit Reference(const Page &page)
      : pixels(static_cast<size_t>(640 * page.height)), top(page.window_top), bottom(page.window_bottom),
        ink(static_cast<uint8_t>(page.foreground)), paper(static_cast<uint8_t>(page.background)) {}

  // One byte per pixel, 640 to a row, row after row; `at` indexes it as y * 640 + x.
  std::vector<uint8_t> pixels;
  int32_t top;
  int32_t bottom;
  // The cursor as a text cell counted from 1: 80 columns of 8 pixels and rows of 16 pixels.
  int32_t row = 1;
  int32_t column = 1;
  // Set when an item's last glyph filled column 80 without a new line: the cursor stays there, and
  // the next item that is not empty starts a new line first.
  bool held = false;
  uint8_t ink;
  uint8_t paper;
  // The page while the first bell waited.
  std::optional<std::vector<uint8_t>> at_first_bell;

  uint8_t &at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * 640 + x)]; }

  // A new window also homes the cursor to its top row, column 1, and ends any hold.
  void window(int32_t new_top, int32_t new_bottom) {
    top = new_top;
    bottom = new_bottom;
    locate(top, 1);
  }
  void locate(int32_t new_row, int32_t new_column) {
    row = new_row;
    column = new_column;
    held = false;
  }
  // An item that would pass the row's end starts on a new line.
  void wrap_check(size_t length) {
    // Column 75 and length 6 end at 80 and fit; length 7 would end at 81 and moves down. A held
    // cursor or column 1 is left alone: the held line is owed to the item itself, and a new line
    // from column 1 gains nothing.
    if (!held && column != 1 && column + static_cast<int64_t>(length) - 1 > 80) next_line();
  }
  void print(const std::string &text, bool new_line) {
    // At a held cursor an empty item keeps the hold, unless it ends a line, which then ends only
    // the hold; any other item first takes the owed new line.
    if (held) {
      if (text.empty()) {
        if (new_line) held = false;
        return;
      }
      held = false;
      next_line();
    }
    bool passed_edge = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool last = i + 1 == text.size();
      const auto byte = static_cast<uint8_t>(text[i]);
      // Reset for each byte, so only the last one decides whether the item's own new line is still
      // to come.
      passed_edge = false;
      switch (byte) {
      case 7:
        // Only the first bell's page is kept, for a frame built while that bell waits.
        if (!at_first_bell) at_first_bell = pixels;
        break;
      case 9:
        // Blanks up to the next column of 1 plus a multiple of 8: from column 3 they fill 3 to 8
        // and stop at 9. A blank that passes the edge or leaves the cursor held ends the tab.
        do passed_edge = put(' ', last, new_line);
        while (!passed_edge && !held && (column - 1) % 8 != 0);
        break;
      case 10:
      case 13:
        next_line();
        break;
      case 11:
        row = top;
        column = 1;
        break;
      case 12:
        // A form feed fills the whole page, not just the window, then homes to the window.
        clear(paper);
        row = top;
        column = 1;
        break;
      case 28:
        // Cursor moves keep to the window and never scroll: right from column 80 wraps only above
        // the bottom row, and left from column 1 only below the top.
        if (column < 80) {
          ++column;
        } else if (row < bottom) {
          ++row;
          column = 1;
        }
        break;
      case 29:
        if (column > 1) {
          --column;
        } else if (row > top) {
          --row;
          column = 80;
        }
        break;
      case 30:
        if (row > top) --row;
        break;
      case 31:
        if (row < bottom) ++row;
        break;
      default:
        // Every other byte, 0 and the other low bytes among them, paints its glyph.
        passed_edge = put(byte, last, new_line);
      }
    }
    // The item's new line, unless its last byte passed the edge and already started one: "AB" from
    // column 79 leaves the cursor in column 1 of the next row, not two rows down.
    if (new_line && !passed_edge) next_line();
  }
  void clear(uint8_t attribute) { std::memset(pixels.data(), attribute, pixels.size()); }
  // Text rows `first` to `last`, both included: row r covers pixel rows (r - 1) * 16 to r * 16 -
  // 1.
  void fill_rows(int32_t first, int32_t last, uint8_t attribute) {
    for (int32_t y = (first - 1) * 16; y < last * 16; ++y)
      for (int32_t x = 0; x < 640; ++x) at(x, y) = attribute;
  }

private:
  // Paints the whole 8 by 16 cell, ink where the font has ink and paper elsewhere, then advances.
  // Past column 80 the item's last byte, when no new line follows, holds the cursor in column 80;
  // any other byte starts a new line and returns true.
  bool put(uint8_t code, bool last, bool new_line) {
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 8; ++x) at((column - 1) * 8 + x, (row - 1) * 16 + y) = font_ink(code, y, x) ? ink : paper;
    if (++column <= 80) return false;
    if (last && !new_line) {
      column = 80;
      held = true;
      return false;
    }
    next_line();
    return true;
  }
  // Past the window's bottom the cursor stays on it and the window scrolls one text row: with rows
  // 1 to 29, pixel rows 0 to 447 take the 16 below, row 29 fills with paper and row 30 keeps its
  // pixels. A new line from row 30 scrolls the same way; a one-row window copies nothing and is
  // only filled.
  void next_line() {
    column = 1;
    if (++row <= bottom) return;
    row = bottom;
    for (int32_t y = (top - 1) * 16; y < (bottom - 1) * 16; ++y)
      for (int32_t x = 0; x < 640; ++x) at(x, y) = at(x, y + 16);
    fill_rows(bottom, bottom, paper);
  }
};

using Step = std::function<void(Reference &)>;

Page &page() { return layer().page; }

// Runs the item on the page and on the reference alike; every step pairs a page call with its
// reference twin.
Step item(std::string text, bool new_line = false) {
  return [=](Reference &reference) {
    print_text(text, new_line ? 1 : 0);
    reference.print(text, new_line);
  };
}
// As the plotter prints: the wrap check first.
Step wrapped(std::string text) {
  return [=](Reference &reference) {
    print_wrapped(text);
    reference.wrap_check(text.size());
    reference.print(text, false);
  };
}
Step colours(uint8_t ink, uint8_t paper) {
  return [=](Reference &reference) {
    colour_set(ink, paper, 0, colour_foreground_given | colour_background_given);
    reference.ink = ink;
    reference.paper = paper;
  };
}
Step at(int32_t row, int32_t column) {
  return [=](Reference &reference) {
    cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
    reference.locate(row, column);
  };
}
Step window(int32_t top, int32_t bottom) {
  return [=](Reference &reference) {
    page_text_window_set(top, bottom);
    reference.window(top, bottom);
  };
}
// Method 0 clears the page and homes the cursor, 1 the page alone, 2 the
// text window and the cursor.
Step clear(int32_t method) {
  // Method 2 fills the window's rows only; 0 and 1 fill every row, and all three use the paper
  // then current.
  return [=](Reference &reference) {
    screen_clear(method, 0, screen_clear_method_given);
    if (method == 2) {
      reference.fill_rows(reference.top, reference.bottom, reference.paper);
    } else {
      reference.clear(reference.paper);
    }
    if (method != 1) reference.locate(reference.top, 1);
  };
}
Step read_pixel(int32_t x, int32_t y) {
  return [=](Reference &reference) { EXPECT_EQ(page().at(x, y), reference.at(x, y)) << x << "," << y; };
}
Step read_row(int32_t y) {
  // Compares all 640 bytes of pixel row y in one go.
  return
      [=](Reference &reference) { EXPECT_EQ(std::memcmp(page().row(y), &reference.at(0, y), 640), 0) << "row " << y; };
}
// `text` printed while a frame is built during its first bell, as the
// pacing thread may build one while the bell lets the page go.
Step frame_at_bell(std::string text) {
  return [=](Reference &reference) {
    // Only `run` calls these steps, on a layer made with a HeadlessBackend. The callback is due
    // 100 ms on, within the bell's wait, and `built` is captured by reference, so the checks below
    // rely on it having run before print_text returns.
    auto &backend = static_cast<HeadlessBackend &>(*layer().backend);
    Frame built;
    backend.at(backend.clock_ms() + 100, [&built] {
      PageElsewhereGuard guard(page());
      frame_build(page(), built);
    });
    print_text(text, 0);
    reference.print(text, false);
    ASSERT_TRUE(reference.at_first_bell.has_value());
    ASSERT_EQ(built.pixels.size(), reference.at_first_bell->size());
    for (size_t i = 0; i < built.pixels.size(); ++i)
      ASSERT_EQ(built.pixels[i], 0xFF000000u | page_standard_palette[(*reference.at_first_bell)[i]]) << i;
  };
}

struct PrintCase {
  const char *name;
  std::vector<Step> steps;
  // `run` sets the mode only for graphics; any other mode leaves the page as a fresh layer starts
  // it.
  int32_t mode = page_graphics_mode;
};

// Runs the steps on a fresh page whose every pixel row differs from its
// neighbours, so that a row moved too far or not far enough shows.
void run(const PrintCase &c) {
  Layer l(std::make_unique<HeadlessBackend>());
  layer_install(&l);
  if (c.mode == page_graphics_mode) screen_mode_set(c.mode, 0, 0, 0, 0, screen_mode_given);
  // Built after the mode is set, so it takes that mode's height, window and colours.
  Reference reference(page());
  for (int32_t y = 0; y < page().height; ++y)
    for (int32_t x = 0; x < 640; ++x) {
      // Neighbouring rows differ by 3 mod 16 at each x, never equal: x = 0 gives 0 on row 0, 3 on
      // row 1 and 6 on row 2.
      const auto attribute = static_cast<uint8_t>((x / 5 + y * 3) % 16);
      page().set(x, y, attribute);
      reference.at(x, y) = attribute;
    }
  for (const Step &step : c.steps) {
    step(reference);
    // A failed ASSERT in a step ends the run, as later steps would compare against a state already
    // wrong.
    if (testing::Test::HasFatalFailure()) break;
  }
  EXPECT_TRUE(page().pixels() == reference.pixels) << "the page at the end differs";
  EXPECT_EQ(page().cursor_row, reference.row);
  EXPECT_EQ(page().cursor_column, reference.column);
  EXPECT_EQ(page().cursor_held, reference.held);
  // Uninstalled before `l` goes out of scope at the end of this function.
  layer_install(nullptr);
}

std::string repeated(const std::string &piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Every byte that prints a glyph, in turn, `length` of them.
std::string glyphs(size_t length) {
  std::string text;
  for (size_t i = 0; text.size() < length; ++i) {
    const auto byte = static_cast<char>(i % 256);
    // Leaves out the bytes print acts on: 7, 9 to 13 and 28 to 31.
    if (byte != 7 && (byte < 9 || byte > 13) && (byte < 28 || byte > 31)) text += byte;
  }
  return text;
}

// Items of glyphs and control bytes of every kind, at random places,
// windows and colours, with reads in between.
std::vector<Step> random_steps(uint32_t seed) {
  std::mt19937 random(seed);
  const auto below = [&random](uint32_t n) { return static_cast<int32_t>(random() % n); };
  // The NUL is added on its own, as a string built from a char pointer would end there.
  const std::string bytes = std::string("\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f", 10) + std::string(1, '\0');
  std::vector<Step> steps;
  // The window the steps set last, so that cursor steps land inside it.
  int32_t top = 1;
  int32_t bottom = 29;
  for (int i = 0; i < 40; ++i) {
    switch (below(9)) {
    case 0:
      steps.push_back(colours(static_cast<uint8_t>(below(16)), static_cast<uint8_t>(below(16))));
      break;
    case 1:
      // One draw in four is the one-row window on row 30; otherwise top lies in 1 to 29 and bottom
      // in top to 29, so a top of 29 always gives a bottom of 29.
      top = below(4) == 0 ? 30 : 1 + below(29);
      bottom = top == 30 ? 30 : top + below(static_cast<uint32_t>(30 - top));
      steps.push_back(window(top, bottom));
      break;
    case 2:
      // The last row lies below the window but may be written to.
      steps.push_back(at(below(5) == 0 ? 30 : top + below(static_cast<uint32_t>(bottom - top + 1)), 1 + below(80)));
      break;
    case 3:
      steps.push_back(read_pixel(below(640), below(480)));
      steps.push_back(read_row(below(480)));
      break;
    case 4:
      steps.push_back(clear(below(3)));
      break;
    default: {
      // Mostly glyphs; a control byte in every few, or in every one.
      const uint32_t controls = below(3) == 0 ? 1 : 12;
      // One item in four is up to 2499 bytes long, enough to scroll the window many times.
      std::string text(static_cast<size_t>(below(4) == 0 ? below(2500) : below(200)), 'x');
      for (char &byte : text)
        byte = below(controls) == 0 ? bytes[static_cast<size_t>(below(static_cast<uint32_t>(bytes.size())))]
                                    : static_cast<char>(32 + below(224));
      if (below(2) == 0) {
        steps.push_back(wrapped(text));
      } else {
        steps.push_back(item(text, below(2) == 0));
      }
    }
    }
  }
  return steps;
}

class PrintAgainstReference : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintAgainstReference, ShowsWhatPrintingAtOnceShows) { run(GetParam()); }

// 5000 cells of glyph 0, 62.5 rows of 80, more than the whole window.
const std::string zeros(5000, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintAgainstReference,
    ::testing::Values(
        // As a log's garbage prints as the latest spot's call sign.
        PrintCase{"ZeroBytesAsTheLatestSpot",
                  {at(27, 50), wrapped(zeros), wrapped(" "), wrapped("12:30"), read_pixel(3, 460), read_row(200)}},
        PrintCase{"GlyphsScrollingTheWindowMoreThanItsHeight", {at(3, 7), item(glyphs(6000)), read_row(17)}},
        PrintCase{"ScrollingItsHeightExactly", {at(29, 1), item(glyphs(80 * 29), true), read_row(0), read_row(463)}},
        PrintCase{"EndingInColumn80HoldsTheCursor",
                  {at(29, 1), item(std::string(80 * 40, 'x')), read_pixel(639, 463), item(""), item("", true),
                   at(28, 1), item(std::string(80 * 3, 'y')), item("next"), wrapped(std::string(77, 'z'))}},
        PrintCase{"NewLinesAfterEachItem",
                  {at(20, 70), item("one", true), item(std::string(85, 'w'), true), item(zeros, true), item("", true),
                   item("", true)}},
        PrintCase{"LineFeedsAndCarriageReturns",
                  {at(2, 40), item(std::string(45, '\n')), item(repeated("a\r\nb\rcd\n", 40)), read_pixel(0, 447),
                   item(std::string(100, '\r') + "end")}},
        PrintCase{"FormFeeds",
                  {at(10, 10), item("abc\x0c"), read_row(150),
                   item("abc\x0c" + std::string(3000, 'x') + "\x0c\x0c" + std::string(40, '\n') + "tail"), read_row(5),
                   item(repeated("\x0c", 500)), item(repeated("\x0c\n", 50))}},
        PrintCase{"AFormFeedThenScrollsInOtherColours",
                  {colours(14, 2), item("\x0c"), colours(15, 5), at(29, 1), item("\n\nabc"), colours(1, 2),
                   item(std::string(60, '\n')), read_pixel(100, 100), colours(3, 2), item("\x0c" + zeros)}},
        PrintCase{"ColoursChangingBetweenScrolls",
                  {at(29, 1), colours(1, 4), item(zeros), colours(2, 6), item(std::string(20, '\n')), colours(12, 4),
                   item(std::string(300, 'c')), read_row(300), colours(4, 4), item(std::string(3, '\n'))}},
        PrintCase{"TabsAndCursorMovesAndHome",
                  {at(28, 1),
                   item(repeated("\t.\x1c\x1c\x1d\x1e\x1f\x1f" + std::string(30, 'k') + "\x0b\x1f\x1f\t\t\x1d", 150)),
                   item(repeated("\x1c", 3000)), item(repeated("\x1d", 3000)), item(repeated("\t", 700)), at(29, 80),
                   item("\t")}},
        PrintCase{"AOneRowWindowAsAtTheEnd",
                  {at(29, 1), item(zeros), window(30, 30), item("", true), item("Press any key to continue"),
                   item(std::string(500, 'q')), read_row(470), item("\n\x0c\n")}},
        PrintCase{"TheWindowChangedWhileScrollsAreOwed",
                  {at(29, 1), item(zeros), window(5, 10), item(zeros), read_pixel(7, 70), window(8, 20), colours(9, 1),
                   item(std::string(40, '\n')), window(1, 29), item(std::string(700, 'm'))}},
        PrintCase{"ClearsBetweenScrolls",
                  {at(29, 1), item(zeros), clear(2), item(std::string(40, '\n')), colours(7, 3), clear(1),
                   item(std::string(40, '\n')), clear(0), at(29, 1), item(zeros), read_row(479)}},
        PrintCase{"AFrameBuiltWhileABellWaits",
                  {at(29, 1), item(zeros), frame_at_bell(std::string(900, 'b') + "\x07" + "after")}},
        PrintCase{"AFrameBuiltWhileABellWaitsAfterAFormFeed",
                  {at(15, 1), frame_at_bell("x\x0c" + std::string(3, '\n') + "\x07")}},
        PrintCase{"OnTheTextScreen",
                  {at(24, 1), item(glyphs(3000)), read_row(390), item(std::string(30, '\n') + "\x0c" + zeros)},
                  page_text_mode}),
    [](const ::testing::TestParamInfo<PrintCase> &c) { return std::string(c.param.name); });

INSTANTIATE_TEST_SUITE_P(Random, PrintAgainstReference, ::testing::ValuesIn([] {
                           std::vector<PrintCase> cases;
                           // Fixed seeds, so each case replays the same steps on every run.
                           for (uint32_t seed = 1; seed <= 24; ++seed) cases.push_back({"Seed", random_steps(seed)});
                           return cases;
                         }()));

} // namespace
