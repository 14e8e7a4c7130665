/*
 * Reads the settings file through file number 1 on each pass (the log path, then one call sign per
 * slot), closes it, and copies the fixed colour table into the state, with every step under its
 * own statement number.
 */
#include "platform/files/files.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

namespace {
// The colour attribute of each settings call sign, and a seventh entry.
constexpr std::array<int32_t, 7> call_colour_table = {2, 12, 7, 13, 1, 4, 15};
} // namespace

void settings_load(PlotterState &s) {
  statement(146, [] { file_open("Velkaro.SET", file_mode_input, 0, 0, 1, 0, {}); });
  statement(147, [&] { file_input_text(1, s.settings.log_path); });
  for (size_t k = 0; k < s.settings.call_signs.size(); ++k)
    statement(148 + static_cast<int32_t>(k), [&] { file_input_text(1, s.settings.call_signs[k]); });
  statement(154, [] { file_close(1, file_number_given); });
  for (size_t k = 0; k < call_colour_table.size(); ++k)
    statement(156 + static_cast<int32_t>(k), [&] { s.call_colours[k] = call_colour_table[k]; });
}
