#include "platform/files/files.h"
#include "platform/page/hold.h"
#include "platform/runtime/errors.h"
#include "platform/text/text.h"
#include "plotter/adapters.h"
#include "plotter/sections.h"
#include "plotter/statement.h"

void spot_log_read(PlotterState &s) {
  statement(242, [&] { text_assign(s.other_calls, ""); });
  statement(243, [&] {
    file_open(s.settings.log_path, file_mode_input, 0, 0, 1, 0, {});
    // The at-end test cannot tell a failed open: on a number not open it raises an error, which counts as true.
    s.log_open_failed = error_pending() ? 1 : 0;
  });
  // The first item is dropped: read past, never stored.
  statement(244, [] { file_input_skip(1); });
  // One take of the page's lock for the records' printing and drawing, let
  // go between records now and then, and whenever a frame is to be built.
  const PageHold hold;
  while (s.log_open_failed == 0 && condition_holds(246, file_at_end(1) != truth_true)) {
    statement(248, [&] {
      // Each item is read only while no earlier one raised an error; items
      // 2, 4 and 6 are read past, never stored.
      file_input_text(1, s.spot.call_sign);
      if (!error_pending()) file_input_skip(1);
      file_input_text(1, s.spot.time_text);
      if (!error_pending()) file_input_skip(1);
      const bool snr_read = !error_pending();
      if (snr_read) s.spot.snr = static_cast<int16_t>(file_input_number(1, number_type_int16));
      // An SNR out of range has been read whole: its record's last item is
      // read all the same, so that the next record starts in step. The
      // Overflow stays the error shown, whatever that read meets.
      if (!error_pending() || (snr_read && pending_error_number() == error_overflow)) file_input_skip(1);
    });
    latest_spot_show(s);
    spot_classify(s);
    spot_place(s);
    spot_mark(s);
    hold.between();
  }
}

void latest_spot_show(PlotterState &s) {
  statement(252, [] { locate(26, 50); });
  statement(252, [] { print_item("Latest spot:"); });
  statement(253, [] { locate(27, 50); });
  statement(253, [] { print_item(spaces(22)); });
  statement(254, [] { locate(27, 50); });
  statement(254, [&] {
    // The text of the SNR with a blank appended is made in place.
    print_items({s.spot.call_sign.view(), " ", s.spot.time_text.view(), " ", Int16Text(s.spot.snr).append(' ').view(),
                 "dB    "});
  });
}
