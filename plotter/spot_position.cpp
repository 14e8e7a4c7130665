#include "platform/text/text.h"
#include "plotter/sections.h"
#include "plotter/spot_pixels.h"
#include "plotter/statement.h"

void spot_classify(PlotterState &s) {
  statement(255, [&] { s.spot_colour = 15; });
  statement(255, [&] { s.spot_known = 0; });
  // Every entry is compared, so of two equal entries the later one gives the colour.
  for (size_t k = 0; k < s.settings.call_signs.size(); ++k) {
    const int32_t number = 256 + static_cast<int32_t>(k);
    if (condition_holds(number, text_equal(s.spot.call_sign, s.settings.call_signs[k]) != truth_false)) {
      statement(number, [&] { s.spot_colour = s.call_colours[k]; });
      statement(number, [&] { s.spot_known = 1; });
    }
  }
}

void spot_place(PlotterState &s) {
  statement(266, [&] { text_assign(s.hour_text, text_left(s.spot.time_text, 2)); });
  statement(266, [&] { text_assign(s.minute_text, text_mid(s.spot.time_text, 4, 2, text_mid_length_given)); });
  // 24 pixels an hour, one every 2.5 minutes.
  statement(268, [&] { s.spot_dx = time_pixels(s.hour_text, s.minute_text); });
  // 6.4 pixels a dB, 0 dB 194 pixels up.
  statement(271, [&] { s.spot_dy = snr_pixels(s.spot.snr); });
}
