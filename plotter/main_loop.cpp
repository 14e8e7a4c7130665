#include "platform/files/files.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"
#include "platform/runtime/program_end.h"
#include "platform/text/text.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

// One pass about every 0.1 s; every 100th pass (the first one included)
// re-reads the settings and the spot log and draws everything anew.
void main_loop(PlotterState &s) {
  for (;;) {
    empty_statement(117);
    menu_poll(s);
    empty_statement(139);
    statement(142, [&] { s.pass_count = s.pass_count + 1; });
    if (condition_holds(143, s.pass_count == 100)) {
      settings_load(s);
      legend_draw(s);
      chart_background_draw(s);
    }
    empty_statement(238);
    if (condition_holds(240, s.pass_count == 100)) {
      statement(241, [&] { s.pass_count = 0; });
      spot_log_read(s);
    }
    statement(295, [&] { text_assign(s.key_text, key_poll()); });
    if (condition_holds(296, text_equal(s.key_text, text_from_char_code(27)) != truth_false)) {
      statement(296, [] { program_end(); });
    }
    statement(298, [] { delay_seconds(0.1); });
    statement(299, [] { file_close(1, file_number_given); });
  }
}
