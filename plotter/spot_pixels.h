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
