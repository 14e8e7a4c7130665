/*
 * Checks the two-item menu bar that start-up builds, the headless layer's answers to the menu
 * functions, the main loop's poll that opens a file for an item newly highlighted, and the
 * critical box start-up shows when the menu library or one of its functions cannot be found.
 * MenuBarBuild attaches the bar to a window found by its title; MenuItemInfo inserts one item with
 * identifier 7 and queries it; MenuPoll runs the scripted loop with highlights placed on the
 * virtual clock; the death tests run in a child process and print one line to stderr at the first
 * box.
 */
#include "platform/runtime/title.h"
#include "platform/winapi/library.h"
#include "plotter/sections.h"
#include "support/plotter_scenario.h"

#include <cstdio>
#include <cstring>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The shell commands the poll is expected to issue, in the order they appear in
// backend->shell_commands.
const std::string edit_command = "CMD /C start notepad Velkaro.set";
const std::string help_command = "CMD /C start notepad Velkaro Help.txt";
// Bar positions of the two items; a HighlightChange position of -1 means no item is highlighted.
constexpr int32_t edit_position = 0;
constexpr int32_t help_position = 1;

// The bar built on its own, as start-up leaves it for the first poll.
class MenuBarBuild : public FreshLayer {};

// The title is set first so that FindWindowA can return a nonzero handle, which the bar needs in
// order to be attached to a window.
TEST_F(MenuBarBuild, LeavesTheHelpItemInTheWorkingRecordAndBothItemsOnTheWindowsBar) {
  auto s = std::make_unique<PlotterState>();
  user32_load(s->user32);
  window_title_set("QN4JVT Velkaro V0.03 18/11/17");
  s->window_handle = FindWindowA(nullptr, "QN4JVT Velkaro V0.03 18/11/17");
  ASSERT_NE(s->window_handle, 0u);
  menu_bar_build(*s);

  EXPECT_EQ(s->edit_item_id, 0);
  EXPECT_EQ(s->help_item_id, 1);
  EXPECT_EQ(s->item_count, 1);
  // A fixed text of 1000 characters: "Help" (4), the zero byte (1) and 995 blanks.
  EXPECT_EQ(s->menu_text.view(), std::string("Help") + '\0' + std::string(995, ' '));
  EXPECT_TRUE(s->menu_text.is_fixed());
  const MENUITEMINFO &item = s->menu_item;
  EXPECT_EQ(item.cbSize, 44u);
  // 19 is MIIM_STATE (1) plus MIIM_ID (2) plus MIIM_TYPE (16).
  EXPECT_EQ(item.fMask, 19u);
  EXPECT_EQ(item.fType, 0u);
  EXPECT_EQ(item.fState, 0u);
  EXPECT_EQ(item.wID, 1u);
  EXPECT_EQ(item.hSubMenu, 0u);
  EXPECT_EQ(item.dwItemData, 0u);
  EXPECT_EQ(item.dwTypeData, s->menu_text.data());
  EXPECT_EQ(item.cch, 4u);
  EXPECT_EQ(s->menu_item_blank.cbSize, 44u);
  EXPECT_EQ(s->menu_item_blank.fMask, 0u);

  const MenuBarView bar = menu_bar_view(layer_->menus);
  EXPECT_TRUE(bar.attached);
  EXPECT_THAT(bar.texts, ElementsAre("Edit setup file", "Help"));
  // The layer's window menu is the handle the plotter created, so SetMenu attached this bar and no
  // other.
  EXPECT_EQ(layer_->menus.window_menu, s->menu_handle);
  for (uint32_t position : {0u, 1u}) {
    MENUITEMINFO asked{};
    asked.cbSize = 44;
    asked.fMask = MIIM_ID | MIIM_TYPE;
    // Each item's identifier equals its position, so the poll can treat a highlighted position as
    // the item's identifier.
    EXPECT_EQ(GetMenuItemInfoA(s->menu_handle, position, 1, &asked), 1);
    EXPECT_EQ(asked.wID, position);
    EXPECT_EQ(asked.fType, MFT_STRING);
  }
}

// The stand-in's item lookup, as the poll uses it.
class MenuItemInfo : public FreshLayer {
protected:
  void SetUp() override {
    FreshLayer::SetUp();
    menu = CreateMenu();
    MENUITEMINFO item{};
    item.cbSize = 44;
    item.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    item.wID = 7;
    item.dwTypeData = text;
    std::snprintf(text, sizeof text, "Edit setup file");
    // "Edit setup file" is 15 characters; the tests below depend on that length.
    ASSERT_EQ(InsertMenuItemA(menu, 0, 1, &item), 1);
  }

  HMENU menu = 0;
  char text[32] = {};
};

// cch is the room including the zero byte: 0 writes nothing, 1 writes only the zero, 4 writes
// "Edi" and the zero, and 16 or more write all 15 characters and the zero.
TEST_F(MenuItemInfo, CopiesTheTextIntoNoMoreThanItsRoom) {
  struct Case {
    uint32_t cch;
    std::string text; // the bytes written, the zero byte included
  };
  for (const Case &c :
       {Case{0, ""}, Case{1, std::string(1, '\0')}, Case{4, std::string("Edi") + '\0'},
        Case{16, std::string("Edit setup file") + '\0'}, Case{30, std::string("Edit setup file") + '\0'}}) {
    char room[40];
    // Filling with '#' shows the first byte past the written text is never touched.
    std::memset(room, '#', sizeof room);
    MENUITEMINFO asked{};
    asked.cbSize = 44;
    asked.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    asked.dwTypeData = room;
    asked.cch = c.cch;
    ASSERT_EQ(GetMenuItemInfoA(menu, 0, 1, &asked), 1);
    EXPECT_EQ(std::string(room, c.text.size()), c.text) << c.cch;
    EXPECT_EQ(room[c.text.size()], '#') << c.cch;
    // Whatever room was given, cch comes back as the text's full length, 15.
    EXPECT_EQ(asked.cch, 15u);
    EXPECT_EQ(asked.wID, 7u);
  }
}

TEST_F(MenuItemInfo, ReportsTheHighlightOnlyForTheItemOnTheWindowsBar) {
  const auto state_of = [&](HMENU which, uint32_t position) {
    MENUITEMINFO asked{};
    asked.cbSize = 44;
    asked.fMask = MIIM_STATE;
    // 0xFFFF marks a failed lookup, so it cannot be confused with a state of 0.
    return GetMenuItemInfoA(which, position, 1, &asked) == 1 ? asked.fState : 0xFFFFu;
  };
  menu_bar_highlight(layer_->menus, 0);
  EXPECT_EQ(state_of(menu, 0), 0u) << "not attached yet";
  ASSERT_EQ(SetMenu(backend->window_handle(), menu), 1);
  // seen stays -1 until a lookup has read the highlight, and then holds the position that was
  // read.
  EXPECT_EQ(menu_bar_view(layer_->menus).seen, -1);
  EXPECT_EQ(state_of(menu, 0), MFS_HILITE);
  EXPECT_EQ(menu_bar_view(layer_->menus).seen, 0);
  EXPECT_EQ(state_of(menu, 1), 0xFFFFu) << "no such position";
  EXPECT_EQ(state_of(CreateMenu(), 0), 0xFFFFu);
  MENUITEMINFO other_form{};
  other_form.cbSize = 48;
  other_form.fMask = MIIM_STATE;
  // A cbSize of 48 is refused by both lookup and insertion; only 44 is accepted.
  EXPECT_EQ(GetMenuItemInfoA(menu, 0, 1, &other_form), 0);
  EXPECT_EQ(InsertMenuItemA(menu, 0, 1, &other_form), 0);
  // By identifier rather than position: the item inserted with 7.
  MENUITEMINFO by_id{};
  by_id.cbSize = 44;
  by_id.fMask = MIIM_STATE;
  EXPECT_EQ(GetMenuItemInfoA(menu, 7, 0, &by_id), 1);
  EXPECT_EQ(by_id.fState, MFS_HILITE);
  // With the last argument 0 the second argument is an identifier, and no item has identifier 0.
  EXPECT_EQ(GetMenuItemInfoA(menu, 0, 0, &by_id), 0);
  menu_bar_highlight(layer_->menus, -1);
  EXPECT_EQ(state_of(menu, 0), 0u);
  EXPECT_EQ(SetMenu(backend->window_handle() + 1, menu), 0);
}

// The plotter's main loop with a scripted mouse on the bar.
class MenuPoll : public PlotterScenario {
protected:
  void SetUp() override {
    PlotterScenario::SetUp();
    write_listed_settings();
    write("log.txt", "heading\r\nQX1AB,p,07:45,q,-12,r\r\n");
  }
};

// A highlight change `offset_ms` after the start of a pass, which begins
// with the poll; before pass 1 is during start-up.
struct HighlightChange {
  int pass;
  int offset_ms;
  int32_t position; // -1: none
};

struct PollCase {
  const char *name;
  std::vector<HighlightChange> changes;
  int escape_pass;
  std::vector<std::string> commands;
};

// Failure messages name the case.
void PrintTo(const PollCase &c, std::ostream *out) { *out << c.name; }

class MenuPollCases : public MenuPoll, public ::testing::WithParamInterface<PollCase> {};

TEST_P(MenuPollCases, OpensAnItemsFileWhenItHasBecomeHighlightedSinceThePreviousPoll) {
  const PollCase &c = GetParam();
  for (const HighlightChange &change : c.changes)
    backend->highlight_at(static_cast<uint64_t>(static_cast<int64_t>(pass_start_ms(change.pass)) + change.offset_ms),
                          change.position);
  escape_in_pass(c.escape_pass);
  run();
  EXPECT_EQ(backend->shell_commands, c.commands);
  EXPECT_THAT(error_boxes(), IsEmpty());
}

// An item opens only when a poll sees it highlighted after the previous poll did not: held from
// pass 3 to pass 40 it opens once, and cleared and set again over passes 2 to 4 it opens twice.
INSTANTIATE_TEST_SUITE_P(
    Highlights, MenuPollCases,
    ::testing::Values(PollCase{"NothingHighlighted", {}, 5, {}},
                      PollCase{"HeldOverManyPassesOpensOnce", {{3, 0, edit_position}}, 40, {edit_command}},
                      PollCase{"BetweenTwoPollsOpensNothing", {{3, 20, help_position}, {3, 70, -1}}, 6, {}},
                      PollCase{"SeenByOnePollOpens", {{2, -10, help_position}, {2, 10, -1}}, 4, {help_command}},
                      PollCase{"HighlightedAtTheFirstPollOpensAtOnce", {{1, -500, help_position}}, 1, {help_command}},
                      PollCase{"MovingFromHelpToEditOpensTheSettingsFileOnly",
                               {{1, -500, help_position}, {4, 0, edit_position}},
                               10,
                               {help_command, edit_command}},
                      PollCase{"AgainAfterAPollSawItNotHighlighted",
                               {{2, 0, edit_position}, {3, 0, -1}, {4, 0, edit_position}},
                               6,
                               {edit_command, edit_command}}),
    [](const ::testing::TestParamInfo<PollCase> &param) { return std::string(param.param.name); });

TEST_F(MenuPoll, WithoutAWindowTheBarIsBuiltForNoneAndNothingOpens) {
  // With no window the handle stays 0 and no bar is attached, yet one menu of two items is still
  // built and the spots are shown.
  backend->window_exists = false;
  backend->highlight_at(0, edit_position);
  backend->highlight_at(pass_start_ms(3), help_position);
  escape_in_pass(5);
  run();
  EXPECT_EQ(state().window_handle, 0u);
  EXPECT_EQ(layer_->menus.window_menu, 0u);
  ASSERT_EQ(layer_->menus.menus.size(), 1u);
  EXPECT_EQ(layer_->menus.menus[0].size(), 2u);
  EXPECT_THAT(backend->shell_commands, IsEmpty());
  EXPECT_THAT(error_boxes(), IsEmpty());
  EXPECT_EQ(text_at(26, 12, 5), "QX1AB");
  EXPECT_EQ(backend->exit_code, 0);
}

// Start-up ends the tool at once when the library or one of its functions is
// missing: one critical box, exit code 0, nothing asked after the missing
// name, and no title.
class MenuLibraryDeathTest : public MenuPoll {
protected:
  void run_reporting() {
    // Runs at the first box, before the child exits, so stderr records the box count, whether the
    // title was set and each library name asked for.
    backend->on_box = [this](const HeadlessBackend::Box &) {
      std::string asked;
      for (const std::string &name : library_names_asked_for_tests()) asked += name + ",";
      std::fprintf(stderr, "boxes=%zu title_set=%d asked=%s\n", backend->boxes.size(), layer_->title_set ? 1 : 0,
                   asked.c_str());
    };
    run();
  }
};

TEST_F(MenuLibraryDeathTest, MissingLibraryIsCriticalError259) {
  EXPECT_EXIT(
      {
        library_hide_for_tests(true, "");
        run_reporting();
      },
      ::testing::ExitedWithCode(0), "boxes=1 title_set=0 asked=\nCritical Error: Cannot find dynamic library file\n");
}

// Names are asked in order and asking stops at the first hidden one, so GetMenuItemCount is the
// last name printed.
TEST_F(MenuLibraryDeathTest, MissingFunctionIsCriticalError260AtTheFirstMissingName) {
  EXPECT_EXIT(
      {
        library_hide_for_tests(false, "GetMenuItemCount");
        run_reporting();
      },
      ::testing::ExitedWithCode(0),
      "boxes=1 title_set=0 asked=CreateMenu,SetMenu,InsertMenuItemA,GetMenuItemCount,\n"
      "Critical Error: Sub/Function does not exist in dynamic library\n");
}

} // namespace
