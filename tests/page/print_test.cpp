/*
 * Tests printing text cell by cell: each glyph repaints its whole 8 by 16 cell in the current
 * colours, an item ending in column 80 holds the cursor until the next item, a new line below the
 * window scrolls it with whatever is drawn there, and control bytes move the cursor, clear the
 * page or wait. PrintCells reads cells against the font and checks the cursor state; PrintItems
 * compares a list of items printed at once with the same items printed one by one, each run on a
 * fresh layer.
 */
#include "platform/page/detail/font.h"
#include "platform/page/draw.h"
#include "platform/page/hold.h"
#include "platform/page/print.h"

#include "graphics_page.h"
#include "platform/headless/headless_backend.h"
#include "platform/page/screen.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace {

void locate(int32_t row, int32_t column) {
  cursor_locate(row, column, 0, 0, 0, cursor_row_given | cursor_column_given);
}

using Print = GraphicsPage;

class PrintCells : public Print {
protected:
  // Whether the cell shows `code` in the foreground `ink` on `paper`.
  bool cell_shows(int32_t row, int32_t column, uint8_t code, uint8_t ink, uint8_t paper) {
    const FontPixels &font = font_pixels();
    for (int32_t y = 0; y < font_glyph_height; ++y)
      for (int32_t x = 0; x < font_glyph_width; ++x) {
        // The font holds 16 rows of 8 bytes for each code, any nonzero byte marking ink; cell
        // (row, column) starts at pixel (8 * (column - 1), 16 * (row - 1)).
        const bool has_ink =
            font[(static_cast<size_t>(code) * 16 + static_cast<size_t>(y)) * 8 + static_cast<size_t>(x)] != 0;
        if (at(8 * (column - 1) + x, 16 * (row - 1) + y) != (has_ink ? ink : paper)) return false;
      }
    return true;
  }
  // Whether every pixel of the cell is `attribute`.
  bool cell_is(int32_t row, int32_t column, uint8_t attribute) { return cell_shows(row, column, ' ', 99, attribute); }
  void expect_cursor(int32_t row, int32_t column, bool held = false) {
    EXPECT_EQ(page().cursor_row, row);
    EXPECT_EQ(page().cursor_column, column);
    EXPECT_EQ(page().cursor_held, held);
  }
};

TEST_F(PrintCells, EachCharacterRepaintsItsWholeCell) {
  // Fills the page with 9 first, so cells the item should not touch still show it.
  line_draw(0, 0, 639, 479, 9, line_shape_filled_box, 0, line_first_given | line_colour_given);
  colour_set(4, 2, 0, colour_foreground_given | colour_background_given);
  locate(3, 5);
  print_text("Ag", 0);
  EXPECT_TRUE(cell_shows(3, 5, 'A', 4, 2));
  EXPECT_TRUE(cell_shows(3, 6, 'g', 4, 2));
  EXPECT_TRUE(cell_is(3, 7, 9));
  EXPECT_TRUE(cell_is(3, 4, 9));
  EXPECT_TRUE(cell_is(2, 5, 9));
  EXPECT_TRUE(cell_is(4, 5, 9));
  expect_cursor(3, 7);
}

TEST_F(PrintCells, AnItemEndingInColumn80HoldsTheCursorThere) {
  locate(1, 75);
  // A to F land in columns 75 to 80, F being the item's last byte.
  print_text("ABCDEF", 0);
  EXPECT_TRUE(cell_shows(1, 80, 'F', 15, 0));
  expect_cursor(1, 80, true);
  // An empty item leaves it held; the next item starts a new line.
  print_text("", 0);
  expect_cursor(1, 80, true);
  // The wrap check does not move a held cursor; the new line is owed to the next item.
  print_wrap_check("XYZ");
  expect_cursor(1, 80, true);
  print_text("X", 0);
  EXPECT_TRUE(cell_shows(2, 1, 'X', 15, 0));
  EXPECT_TRUE(cell_shows(1, 80, 'F', 15, 0));
  expect_cursor(2, 2);
}

TEST_F(PrintCells, AnEmptyItemWithANewLineOnlyEndsTheHeldState) {
  locate(1, 80);
  print_text("F", 0);
  // Ends the hold without moving, so G then overwrites column 80 and holds again.
  print_text("", 1);
  expect_cursor(1, 80);
  print_text("G", 0);
  EXPECT_TRUE(cell_shows(1, 80, 'G', 15, 0));
  expect_cursor(1, 80, true);
}

TEST_F(PrintCells, PassingTheRightEdgeStartsOneNewLine) {
  locate(1, 79);
  // B fills column 80 and C is not the last byte, so the edge starts row 2 and C lands in its
  // column 1.
  print_text("ABC", 0);
  EXPECT_TRUE(cell_shows(1, 80, 'B', 15, 0));
  EXPECT_TRUE(cell_shows(2, 1, 'C', 15, 0));
  expect_cursor(2, 2);
  // The item's own new line is the one the edge started.
  locate(5, 79);
  print_text("AB", 1);
  expect_cursor(6, 1);
  print_text("Z", 1);
  expect_cursor(7, 1);
}

TEST_F(PrintCells, WrapCheckStartsANewLineOnlyWhenTheItemWouldNotFit) {
  struct Case {
    int32_t column;
    std::string text;
    int32_t row_after;
    int32_t column_after;
  };
  // 75 + 6 - 1 = 80 fits, while 7 bytes would reach 81 and start row 5; from column 1 no check
  // moves the cursor, however long the item; an empty item at 80 reaches 79 and stays.
  for (const Case &c : {Case{75, "123456", 4, 75}, Case{75, "1234567", 5, 1}, Case{1, std::string(200, 'x'), 4, 1},
                        Case{2, std::string(80, 'x'), 5, 1}, Case{80, "", 4, 80}}) {
    locate(4, c.column);
    print_wrap_check(c.text);
    EXPECT_EQ(page().cursor_row, c.row_after) << c.column << " " << c.text.size();
    EXPECT_EQ(page().cursor_column, c.column_after) << c.column << " " << c.text.size();
  }
}

TEST_F(PrintCells, ANewLineBelowTheWindowScrollsItsRowsWithWhatIsDrawnInThem) {
  // Only the background changes, to 3.
  colour_set(15, 3, 0, colour_background_given);
  pixel_set(10, 16 * 2 + 5, 7, pixel_colour_given);  // text row 3
  pixel_set(20, 16 * 28 + 1, 8, pixel_colour_given); // text row 29
  pixel_set(30, 16 * 29 + 9, 6, pixel_colour_given); // text row 30, outside the window
  pixel_set(40, 3, 5, pixel_colour_given);           // text row 1, scrolled out
  locate(29, 1);
  print_text("", 1);
  expect_cursor(29, 1);
  // Row 3's pixel moved up 16 pixels, and its old place took what row 4 held.
  EXPECT_EQ(at(10, 16 + 5), 7);
  EXPECT_EQ(at(10, 16 * 2 + 5), 0);
  EXPECT_EQ(at(20, 16 * 27 + 1), 8);
  EXPECT_TRUE(cell_is(29, 3, 3));
  EXPECT_TRUE(cell_is(29, 80, 3));
  EXPECT_EQ(at(30, 16 * 29 + 9), 6);
  EXPECT_EQ(at(40, 3), 0);
  // A new line from row 30 scrolls the same way.
  locate(30, 5);
  print_text("", 1);
  expect_cursor(29, 1);
  EXPECT_EQ(at(10, 5), 7);
}

TEST_F(PrintCells, AOneRowWindowOnTheLastRowScrollsByFillingIt) {
  // Fills text rows 29 and 30 with 9.
  for (int32_t row : {29, 30})
    line_draw(0, 16.0f * (row - 1), 639, 16.0f * row - 1, 9, line_shape_filled_box, 0,
              line_first_given | line_colour_given);
  // A window of the last row alone is accepted and homes the cursor to it.
  page_text_window_set(30, 30);
  EXPECT_EQ(words().pending_error, 0);
  expect_cursor(30, 1);
  print_text("", 1);
  // The whole of row 30 is filled with background 0; row 29, above the window, keeps its 9.
  for (int32_t y = 464; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) ASSERT_EQ(at(x, y), 0) << x << "," << y;
  EXPECT_TRUE(cell_is(29, 1, 9));
  EXPECT_TRUE(cell_is(29, 80, 9));
  expect_cursor(30, 1);
  print_text("Press any key to continue", 0);
  EXPECT_TRUE(cell_shows(30, 1, 'P', 15, 0));
  EXPECT_TRUE(cell_shows(30, 25, 'e', 15, 0));
  expect_cursor(30, 26);
}

TEST_F(PrintCells, TextWindowRowsOutsideThePageRaiseError5) {
  // A top of 0, a bottom of 31 and a top below the bottom each raise error 5 and keep the window
  // at 1 to 29.
  for (const auto &[top, bottom] : std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {5, 31}, {6, 5}}) {
    words().pending_error = 0;
    page_text_window_set(top, bottom);
    EXPECT_EQ(words().pending_error, 5);
    EXPECT_EQ(page().window_top, 1);
    EXPECT_EQ(page().window_bottom, 29);
  }
}

TEST_F(PrintCells, ControlBytesActInsteadOfBeingDrawn) {
  struct Case {
    const char *name;
    int32_t row, column; // start
    std::string text;
    int32_t row_after, column_after;
  };
  // Carriage return and line feed each start a line, so together they go two rows down. A tab from
  // column 75 blanks 75 to 80 and passes the edge, and A lands in column 1 of row 6.
  const std::vector<Case> cases = {
      {"line feed", 5, 7, "\n", 6, 1},
      {"carriage return and line feed", 5, 7, "\r\n", 7, 1},
      {"home", 5, 7, "\x0b", 1, 1},
      {"right", 5, 7, "\x1c", 5, 8},
      {"right from the last column", 5, 80, "\x1c", 6, 1},
      {"right from the window's last cell", 29, 80, "\x1c", 29, 80},
      {"left", 5, 7, "\x1d", 5, 6},
      {"left from column 1", 5, 1, "\x1d", 4, 80},
      {"left from the window's first cell", 1, 1, "\x1d", 1, 1},
      {"up", 5, 7, "\x1e", 4, 7},
      {"up from the top row", 1, 7, "\x1e", 1, 7},
      {"down", 5, 7, "\x1f", 6, 7},
      {"down from the bottom row", 29, 7, "\x1f", 29, 7},
      {"tab from column 1", 5, 1, "\t", 5, 9},
      {"tab from a stop", 5, 9, "\t", 5, 17},
      {"tab one before a stop", 5, 8, "\t", 5, 9},
      {"tab then text", 5, 3, "\tA", 5, 10},
      {"tab past the last stop", 5, 75, "\tA", 6, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    screen_clear(0, 0, {});
    locate(c.row, c.column);
    print_text(c.text, 0);
    expect_cursor(c.row_after, c.column_after);
    // Only the cases ending in A may leave drawn pixels on the cleared page.
    for (const auto &[x, y] : drawn()) EXPECT_TRUE(c.text.back() == 'A') << x << "," << y;
  }
}

TEST_F(PrintCells, TabPrintsBlanksInTheBackground) {
  line_draw(0, 0, 639, 479, 9, line_shape_filled_box, 0, line_first_given | line_colour_given);
  locate(2, 3);
  print_text("\t", 0);
  // The tab from column 3 repaints columns 3 to 8 in background 0 over the 9.
  for (int32_t column = 3; column <= 8; ++column) EXPECT_TRUE(cell_is(2, column, 0)) << column;
  EXPECT_TRUE(cell_is(2, 2, 9));
  EXPECT_TRUE(cell_is(2, 9, 9));
  // A tab that ends the item in the last column holds the cursor there.
  locate(3, 80);
  // One blank fills column 80; as the item's last byte it holds rather than starting a line.
  print_text("\t", 0);
  EXPECT_TRUE(cell_is(3, 80, 0));
  expect_cursor(3, 80, true);
}

TEST_F(PrintCells, FormFeedClearsThePageToTheBackground) {
  pixel_set(5, 5, 4, pixel_colour_given);
  colour_set(15, 6, 0, colour_background_given);
  locate(12, 12);
  print_text("\x0c", 0);
  // The form feed fills all 640 by 480 pixels, the one drawn earlier too, with background 6.
  EXPECT_EQ(drawn().size(), 640u * 480u);
  EXPECT_EQ(at(5, 5), 6);
  expect_cursor(1, 1);
}

TEST_F(PrintCells, BellWaits250MillisecondsOnTheLayersClock) {
  locate(4, 4);
  // Split in two literals, since \x07B would read as one hex escape.
  print_text("A\x07"
             "B",
             0);
  // The headless clock advances by exactly the one bell's wait.
  EXPECT_EQ(backend->clock_ms(), 250u);
  EXPECT_TRUE(cell_shows(4, 4, 'A', 15, 0));
  EXPECT_TRUE(cell_shows(4, 5, 'B', 15, 0));
}

// The shutdown begins while a bell waits, in the middle of an item of
// megabytes printed within a hold, as a reload prints: the rest of the item
// is not printed, and the page's lock is free for the frames and the end.
TEST_F(PrintCells, ALongItemStopsAtTheShutdownWithThePageLetGo) {
  // The close comes 100 ms into the bell's wait, and print_text then throws ProgramStopped.
  backend->close_button_at(100);
  locate(5, 1);
  {
    PageHold hold;
    EXPECT_THROW(print_text("A\x07" + std::string(10'000'000, 'B'), 0), ProgramStopped);
    bool locked_elsewhere = false;
    // Tried from another thread while the hold is still in scope; success shows the stop let the
    // page go.
    std::thread([&] {
      locked_elsewhere = page().lock.try_lock();
      if (locked_elsewhere) page().lock.unlock();
    }).join();
    EXPECT_TRUE(locked_elsewhere);
  }
  // The clock stops at the close, and nothing after the bell is drawn.
  EXPECT_EQ(backend->clock_ms(), 100u);
  EXPECT_TRUE(cell_shows(5, 1, 'A', 15, 0));
  EXPECT_TRUE(cell_is(5, 2, 0));
  expect_cursor(5, 2);
}

TEST_F(PrintCells, OtherLowBytesShowTheirGlyphs) {
  // Built with its length so the final NUL is kept; 1, 8, 27 and 0 all print glyphs.
  print_text(std::string("\x01\x08\x1b\x00", 4), 0);
  EXPECT_TRUE(cell_shows(1, 1, 1, 15, 0));
  EXPECT_TRUE(cell_shows(1, 2, 8, 15, 0));
  EXPECT_TRUE(cell_shows(1, 3, 27, 15, 0));
  EXPECT_TRUE(cell_shows(1, 4, 0, 15, 0));
  expect_cursor(1, 5);
}

TEST_F(PrintCells, LocateRefusesPlacesOutsideTheWindowAndBadCursorShapes) {
  struct Case {
    int32_t row, column, visibility, start, stop;
    CursorPresence presence;
  };
  // Rows 0, 31 and -5, columns 0 and 81, visibility outside 0 and 1, start 32, and stop -1 or 40
  // are each refused; the last case shows that a good place is not taken when the shape is bad.
  const std::vector<Case> bad = {
      {0, 1, 0, 0, 0, cursor_row_given},
      {31, 1, 0, 0, 0, cursor_row_given},
      {-5, 1, 0, 0, 0, cursor_row_given},
      {1, 0, 0, 0, 0, cursor_column_given},
      {1, 81, 0, 0, 0, cursor_column_given},
      {1, 1, 2, 0, 0, cursor_visibility_given},
      {1, 1, -1, 0, 0, cursor_visibility_given},
      {1, 1, 0, 32, 0, cursor_start_given},
      {1, 1, 0, 0, -1, cursor_stop_given},
      {10, 10, 0, 0, 40, cursor_row_given | cursor_column_given | cursor_stop_given},
  };
  locate(7, 8);
  for (const Case &c : bad) {
    words().pending_error = 0;
    cursor_locate(c.row, c.column, c.visibility, c.start, c.stop, c.presence);
    EXPECT_EQ(words().pending_error, 5) << c.row << "," << c.column;
    expect_cursor(7, 8);
  }
  words().pending_error = 0;
  // Row 30 lies below the window yet is accepted, and a call giving only the column keeps it.
  locate(30, 80);
  expect_cursor(30, 80);
  cursor_locate(0, 3, 0, 0, 0, cursor_column_given);
  expect_cursor(30, 3);
  EXPECT_EQ(words().pending_error, 0);
}

// The items of a print statement at once, against the same items one by
// one, each after its wrap check: the same cells, the same cursor, also where
// an item fills the row to its end, passes it, holds a control byte, or
// starts at a held cursor.
TEST(PrintItems, AtOnceAsOneByOne) {
  struct Case {
    const char *name;
    int32_t row;
    int32_t column;
    bool held;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"Fitting", 27, 50, false, {"QX1AB", " ", "12:30", " ", "-12 ", "dB    "}},
      {"EndingInColumn80", 3, 75, false, {"ab", "cde", "f"}},
      {"PassingTheEdge", 3, 75, false, {"ab", "cdef", "gh"}},
      {"LongerThanARow", 4, 10, false, {"x", std::string(90, 'y'), "z"}},
      {"ControlByteInTheMiddle", 5, 1, false, {"tab", "\tnext", "end"}},
      {"LineFeedFirst", 6, 20, false, {"\n", "after"}},
      {"EmptyItems", 7, 5, false, {"", "a", "", "b"}},
      {"AtAHeldCursor", 8, 80, true, {"next", "row"}},
      {"ScrollingAtTheBottom", 29, 78, false, {"abc", "def"}},
  };
  // Each run gets its own layer in mode 12, so both runs start from the same page.
  const auto run = [](const Case &c, bool at_once) {
    Layer l(std::make_unique<HeadlessBackend>());
    layer_install(&l);
    screen_mode_set(12, 0, 0, 0, 0, screen_mode_given);
    cursor_locate(c.row, c.held ? c.column - 1 : c.column, 0, 0, 0, cursor_row_given | cursor_column_given);
    // '<' fills column 79 and '>' column 80, leaving the cursor held before the items.
    if (c.held) print_text("<>", 0);
    std::vector<std::string_view> views;
    for (const std::string &item : c.items) views.push_back(item);
    if (at_once) {
      print_wrapped_items(views);
    } else {
      for (const std::string_view item : views) {
        print_wrap_check(item);
        print_text(item, 0);
      }
    }
    // Taken before the layer is uninstalled and destroyed.
    const auto result = std::make_tuple(l.page.pixels(), l.page.cursor_row, l.page.cursor_column, l.page.cursor_held);
    layer_install(nullptr);
    return result;
  };
  for (const Case &c : cases) EXPECT_TRUE(run(c, true) == run(c, false)) << c.name;
}

} // namespace
