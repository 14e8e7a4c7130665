#pragma once

#include "platform/text/text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Reads a number byte by byte: an optional sign, decimal digits with at most
// one point and an optional D or E exponent; or &H / &O and hexadecimal or
// octal digits. Shared by text_to_number and the file reader, which differ
// only in which bytes they offer and in what they make of the limits.
class NumberScanner {
public:
  // Offers the next byte; false when it does not fit where it stands, which
  // ends the number before that byte.
  bool take(unsigned char byte);

  // The nearest extended value of what was taken (0 on overflow).
  long double value() const;
  // Too many hexadecimal or octal digits for 64 bits.
  bool radix_overflow() const { return radix_overflow_; }
  // Significant digits of the decimal mantissa and of the exponent.
  size_t mantissa_digits() const { return mantissa_digits_; }
  size_t exponent_digits() const { return exponent_digits_; }
  // An exponent digit was refused because the exponent already had its most digits.
  bool exponent_overflow() const { return exponent_overflow_; }
  bool is_radix() const { return state_ == State::hex || state_ == State::octal; }
  bool any_digit() const { return any_digit_; }

private:
  enum class State { start, sign, ampersand, hex, octal, mantissa, exponent_letter, exponent_sign, exponent };

  void add_mantissa_digit(unsigned char digit);
  void add_radix_digit(unsigned value, unsigned bits);

  State state_ = State::start;
  bool negative_ = false;
  bool seen_point_ = false;
  bool any_digit_ = false;
  // Significant mantissa digits, leading zeros dropped; beyond the kept ones
  // only whether any was non-zero matters for rounding.
  std::string digits_;
  bool dropped_non_zero_ = false;
  size_t mantissa_digits_ = 0;
  int64_t point_shift_ = 0; // decimal exponent implied by the point
  bool exponent_negative_ = false;
  int64_t exponent_ = 0;
  size_t exponent_digits_ = 0;
  bool exponent_overflow_ = false;
  uint64_t radix_bits_ = 0;
  unsigned radix_significant_ = 0;
  unsigned radix_first_ = 0;
  bool radix_overflow_ = false;
};

// The numeric value of a text of any other form than digits alone.
long double text_to_number_scanned(const TextValue &text);

// The whole number that 1 to 18 digits alone stand for, as the pieces of a
// time of day do; none for any other text.
inline std::optional<int64_t> text_digits_value(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > 18) return std::nullopt;
  int64_t whole = 0;
  for (const char c : bytes) {
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return std::nullopt;
    whole = whole * 10 + digit;
  }
  return whole;
}

// The numeric value of a text; blanks and tabs anywhere are skipped.
inline long double text_to_number(const TextValue &text) {
  // Digits alone are that whole number exactly.
  const std::optional<int64_t> whole = text_digits_value(text.view());
  return whole ? static_cast<long double>(*whole) : text_to_number_scanned(text);
}

// The nearest 64-bit integer, halves to even, on the bits of the extended
// value, whatever the processor's rounding mode; NaN or out of range gives
// the most negative 64-bit value.
int64_t number_round_int64_on_bits(long double value);

// The nearest 64-bit integer, halves to even; NaN or out of range gives the
// most negative 64-bit value. In the default rounding mode with the invalid
// operation masked, the processor's integer store gives just that, the
// "integer indefinite" included; the bits are worked out only otherwise.
inline int64_t number_round_int64(long double value) {
  static_assert(std::numeric_limits<long double>::digits == 64, "an 80-bit extended long double");
  uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  constexpr uint16_t rounding_mode = 0x0c00;
  constexpr uint16_t invalid_masked = 0x0001;
  if ((control & (rounding_mode | invalid_masked)) != invalid_masked) return number_round_int64_on_bits(value);
  int64_t whole = 0;
  asm("fistpll %0" : "=m"(whole) : "t"(value) : "st");
  return whole;
}
