/*
 * Builds a two-item menu bar on the window through the user32 functions, and polls it on each
 * pass: an item whose highlight turns on opens its file through a shell command. The item
 * identifiers that menu_item_insert writes are the ones menu_poll reads back, so menu_bar_build
 * must run first. highlight_previous and highlight_current keep each item's last two states
 * between passes.
 */
#include "platform/system/shell.h"
#include "platform/text/text.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

#include <array>

namespace {

struct MenuEntry {
  const char *text;
  const char *file;
};

// The items in bar order: position and identifier are the same number.
constexpr std::array<MenuEntry, 2> entries = {{{"Edit setup file", "Velkaro.set"}, {"Help", "Velkaro Help.txt"}}};

// Lines 79 to 89 for the first item, 92 to 102 for the second.
void menu_item_insert(PlotterState &s, int32_t first_line, const MenuEntry &entry, int32_t &item_id) {
  statement(first_line, [&] { s.menu_item = s.menu_item_blank; });
  statement(first_line + 1, [&] { s.item_count = s.user32.GetMenuItemCount(s.menu_handle); });
  statement(first_line + 2, [&] { s.menu_item.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE; });
  statement(first_line + 3, [&] { s.menu_item.fType = MFT_STRING; });
  statement(first_line + 4, [&] { s.menu_item.fState = 0; });
  // The identifier is the item count before insertion, and the item goes in at that same position,
  // so the first item gets 0 and the second 1.
  statement(first_line + 5, [&] { s.menu_item.wID = static_cast<uint32_t>(s.item_count); });
  statement(first_line + 6, [&] { text_assign(s.menu_text, text_concat(entry.text, text_from_char_code(0))); });
  statement(first_line + 7, [&] { s.menu_item.dwTypeData = s.menu_text.data(); });
  statement(first_line + 8, [&] { s.menu_item.cch = 4; });
  statement(first_line + 9, [&] { item_id = static_cast<int32_t>(s.menu_item.wID); });
  statement(first_line + 10,
            [&] { s.user32.InsertMenuItemA(s.menu_handle, static_cast<uint32_t>(s.item_count), 1, &s.menu_item); });
}

// Lines 121 to 125 for the first item, 130 to 134 for the second.
void menu_item_poll(PlotterState &s, int32_t first_line, size_t item, int32_t item_id) {
  statement(first_line, [&] { s.highlight_previous[item] = s.highlight_current[item]; });
  statement(first_line + 1,
            [&] { s.user32.GetMenuItemInfoA(s.menu_handle, static_cast<uint32_t>(item_id), 1, &s.menu_item); });
  statement(first_line + 2, [&] { s.highlight_current[item] = static_cast<int32_t>(s.menu_item.fState & MFS_HILITE); });
  // Only the change from not highlighted to highlighted counts, so a highlight held across passes
  // runs the command once.
  if (condition_holds(first_line + 3, s.highlight_previous[item] == 0 && s.highlight_current[item] != 0)) {
    statement(first_line + 4,
              [&] { shell_run(text_concat("CMD /C start notepad ", entries[item].file), shell_command_given); });
  }
}

} // namespace

void menu_bar_build(PlotterState &s) {
  // The blank item is copied into menu_item before each insertion, so its size field must be set
  // before the first insertion.
  statement(76, [&] { s.menu_handle = s.user32.CreateMenu(); });
  statement(76, [&] { s.menu_item_blank.cbSize = 44; });
  menu_item_insert(s, 79, entries[0], s.edit_item_id);
  menu_item_insert(s, 92, entries[1], s.help_item_id);
  statement(106, [&] { s.user32.SetMenu(s.window_handle, s.menu_handle); });
}

void menu_poll(PlotterState &s) {
  menu_item_poll(s, 121, 0, s.edit_item_id);
  menu_item_poll(s, 130, 1, s.help_item_id);
}
