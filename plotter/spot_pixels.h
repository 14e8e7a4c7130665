#pragma once

#include "platform/text/number.h"
#include "platform/text/text.h"

#include <cstdint>
#include <string_view>

// Where a spot goes, in pixels from the chart's origin.

// 24 pixels an hour, one every 2.5 minutes: hour x 24 + minute / 2.5 in the
// extended format, rounded halves to even.
inline int32_t time_pixels_extended(const TextValue &hour, const TextValue &minute) {
  const long double x = text_to_number(hour) * 24.0L + text_to_number(minute) / 2.5L;
  return static_cast<int32_t>(number_round_int64(x));
}

// The value of a text of one or two digits, as the pieces of a time of day
// are; -1 for any other text.
inline int32_t two_digit_value(std::string_view bytes) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (bytes.size() == 1 && digit(bytes[0])) return bytes[0] - '0';
  if (bytes.size() == 2 && digit(bytes[0]) && digit(bytes[1])) return (bytes[0] - '0') * 10 + (bytes[1] - '0');
  return -1;
}

// The same as time_pixels_extended. For texts of one or two digits the
// quotient's tenths are 0, 2, 4, 6 or 8, never a half and further from one
// than any rounding of the extended format reaches, so the rounding is
// worked out in integers, without the divide.
inline int32_t time_pixels(const TextValue &hour, const TextValue &minute) {
  const int32_t whole_hour = two_digit_value(hour.view());
  const int32_t whole_minute = two_digit_value(minute.view());
  if (whole_hour < 0 || whole_minute < 0) return time_pixels_extended(hour, minute);
  return whole_hour * 24 + (whole_minute * 4 + 5) / 10;
}

// 6.4 pixels a dB (the double nearest 6.4), 0 dB 194 pixels up: SNR x 6.4 +
// 194 in the extended format, rounded halves to even.
inline int32_t snr_pixels_extended(int16_t snr) {
  const long double y = static_cast<long double>(snr) * static_cast<long double>(6.4) + static_cast<long double>(194.0);
  return static_cast<int32_t>(number_round_int64(y));
}

// The same as snr_pixels_extended. SNR x 32 / 5 has fifths for its
// fraction, never a half, and the double's excess over 6.4 (under 4e-16 a
// dB, under 2e-11 for any 16-bit SNR) moves no product across a half: the
// rounding is worked out in integers.
inline int32_t snr_pixels(int16_t snr) {
  const int32_t fifths = snr * 32;
  return 194 + (fifths + (fifths < 0 ? -2 : 2)) / 5;
}
