#pragma once

#include "platform/text/number.h"
#include "platform/text/text.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Where a spot goes, in pixels from the chart's origin.

// 24 pixels an hour, one every 2.5 minutes: hour x 24 + minute / 2.5 in the
// extended format, rounded halves to even.
inline int32_t time_pixels_extended(const TextValue &hour, const TextValue &minute) {
  const long double x = text_to_number(hour) * 24.0L + text_to_number(minute) / 2.5L;
  return static_cast<int32_t>(number_round_int64(x));
}

// The same as time_pixels_extended. For texts of one or two digits the
// quotient's tenths are 0, 2, 4, 6 or 8, never a half and further from one
// than any rounding of the extended format reaches, so the rounding is
// worked out in integers, without the divide.
inline int32_t time_pixels(const TextValue &hour, const TextValue &minute) {
  const auto two_digits = [](std::string_view bytes) {
    return bytes.size() <= 2 ? text_digits_value(bytes) : std::nullopt;
  };
  const std::optional<int64_t> whole_hour = two_digits(hour.view());
  const std::optional<int64_t> whole_minute = two_digits(minute.view());
  if (!whole_hour || !whole_minute) return time_pixels_extended(hour, minute);
  return static_cast<int32_t>(*whole_hour * 24 + (*whole_minute * 4 + 5) / 10);
}

// 6.4 pixels a dB, 0 dB 194 pixels up: SNR x 6.4 + 194 in the extended
// format rounded halves to even, in integers. SNR x 32 / 5 has fifths for its
// fraction, never a half, and the double's excess over 6.4 (under 4e-16 a
// dB, under 2e-11 for any 16-bit SNR) moves no product across a half: the
// rounding is worked out in integers.
inline int32_t snr_pixels(int16_t snr) {
  const int32_t fifths = snr * 32;
  return 194 + (fifths + (fifths < 0 ? -2 : 2)) / 5;
}
