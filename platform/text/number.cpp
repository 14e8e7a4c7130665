/*
 * Reads numbers from bytes, converts texts with that reader, and rounds extended values to 64-bit
 * integers. take runs a state machine that hands decimal mantissa digits to add_mantissa_digit and
 * hexadecimal or octal digits to add_radix_digit. add_mantissa_digit keeps up to kept_digits
 * significant digits and records the point as point_shift_. add_radix_digit packs bits into
 * radix_bits_. value turns that state into a long double, directly for short whole numbers and
 * through strtold otherwise.
 */
#include "platform/text/number.h"

#include "platform/runtime/errors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// More digits than any extended value needs to round correctly in practice.
constexpr size_t kept_digits = 800;
// Exponent digits beyond this many end the reading.
constexpr size_t exponent_digit_limit = 18;

// A hexadecimal digit of either case, or -1; the decimal and octal states check their own digit
// ranges.
int digit_value(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

bool is_exponent_letter(unsigned char byte) { return byte == 'e' || byte == 'E' || byte == 'd' || byte == 'D'; }

} // namespace

// For example ".05": the leading 0 only moves point_shift_ to -1, then 5 is kept with point_shift_
// -2, so value reads 5e-2.
void NumberScanner::add_mantissa_digit(unsigned char digit) {
  any_digit_ = true;
  if (digits_.empty() && digit == '0' && !dropped_non_zero_) {
    // A leading zero is not significant; after the point it still moves it.
    if (seen_point_) --point_shift_;
    return;
  }
  ++mantissa_digits_;
  if (seen_point_) --point_shift_;
  if (digits_.size() < kept_digits) {
    digits_.push_back(static_cast<char>(digit));
  } else {
    // A digit dropped before the point still stands for a power of ten, so the kept digits keep
    // their scale; after the point this undoes the decrement above.
    ++point_shift_;
    if (digit != '0') dropped_non_zero_ = true;
  }
}

// Each digit shifts in `bits` new low bits; leading zeros are skipped so they never count toward
// the limits below.
void NumberScanner::add_radix_digit(unsigned value, unsigned bits) {
  any_digit_ = true;
  if (radix_significant_ == 0 && value == 0) return;
  if (radix_significant_ == 0) radix_first_ = value;
  ++radix_significant_;
  radix_bits_ = (radix_bits_ << bits) | value;
  // Sixteen hexadecimal digits fill 64 bits exactly; a seventeenth cannot fit.
  if (bits == 4 && radix_significant_ > 16) radix_overflow_ = true;
  // Twenty-two octal digits carry 66 bits, which fit only if the first digit is 0 or 1, giving 1
  // plus 63 bits.
  if (bits == 3 && (radix_significant_ > 22 || (radix_significant_ == 22 && radix_first_ > 1))) radix_overflow_ = true;
}

// A refused byte leaves the state as it was. For example "1e+5" passes through mantissa,
// exponent_letter, exponent_sign and then exponent.
bool NumberScanner::take(unsigned char byte) {
  switch (state_) {
  case State::start:
    if (byte == '&') {
      state_ = State::ampersand;
      return true;
    }
    if (byte == '-' || byte == '+') {
      negative_ = byte == '-';
      state_ = State::sign;
      return true;
    }
    // From the sign state a second sign reaches break and is refused.
    [[fallthrough]];
  case State::sign:
  case State::mantissa:
    if (byte >= '0' && byte <= '9') {
      add_mantissa_digit(byte);
      state_ = State::mantissa;
      return true;
    }
    if (byte == '.' && !seen_point_) {
      seen_point_ = true;
      state_ = State::mantissa;
      return true;
    }
    if (is_exponent_letter(byte)) {
      state_ = State::exponent_letter;
      return true;
    }
    break;
  case State::ampersand:
    if (byte == 'h' || byte == 'H') {
      state_ = State::hex;
      return true;
    }
    if (byte == 'o' || byte == 'O') {
      state_ = State::octal;
      return true;
    }
    break;
  case State::hex:
    if (digit_value(byte) >= 0) {
      add_radix_digit(static_cast<unsigned>(digit_value(byte)), 4);
      return true;
    }
    break;
  case State::octal:
    if (byte >= '0' && byte <= '7') {
      add_radix_digit(static_cast<unsigned>(byte - '0'), 3);
      return true;
    }
    break;
  case State::exponent_letter:
    if (byte == '-' || byte == '+') {
      exponent_negative_ = byte == '-';
      state_ = State::exponent_sign;
      return true;
    }
    // Without a sign the byte is taken as an exponent digit, and a sign after a digit is refused.
    [[fallthrough]];
  case State::exponent_sign:
  case State::exponent:
    if (byte >= '0' && byte <= '9') {
      // Leading exponent zeros are skipped and do not count toward exponent_digit_limit.
      if (exponent_digits_ == 0 && byte == '0') {
        state_ = State::exponent;
        return true;
      }
      // A nineteenth digit could overflow exponent_, so the byte is refused and the number ends
      // before it.
      if (exponent_digits_ == exponent_digit_limit) {
        exponent_overflow_ = true;
        break;
      }
      ++exponent_digits_;
      exponent_ = exponent_ * 10 + (byte - '0');
      state_ = State::exponent;
      return true;
    }
    break;
  }
  return false;
}

long double NumberScanner::value() const {
  if (is_radix()) {
    if (radix_overflow_) return 0;
    // The 64 bits are read as two's complement, so sixteen F digits give -1.
    return static_cast<long double>(static_cast<int64_t>(radix_bits_));
  }
  // No significant digit, as in "0.00" or "e5", gives 0 with the sign not kept.
  if (digits_.empty()) return 0;
  // For example "12.5e1" keeps digits 125 with point_shift_ -1, so the exponent is 0 and the fast
  // path below gives 125.
  int64_t exponent = (exponent_negative_ ? -exponent_ : exponent_) + point_shift_;
  // A whole number of up to 18 digits is exact as an extended value: no decimal conversion needed.
  if (!dropped_non_zero_ && exponent >= 0 && digits_.size() + static_cast<size_t>(exponent) <= 18) {
    // Digits plus trailing zeros fit in 18 decimal places, below 2^63, and such an integer is
    // exact in the 64-bit significand.
    int64_t whole = 0;
    for (const char digit : digits_) whole = whole * 10 + (digit - '0');
    for (int64_t i = 0; i < exponent; ++i) whole *= 10;
    return static_cast<long double>(negative_ ? -whole : whole);
  }
  // Otherwise the kept digits and the combined exponent become a decimal string, and strtold does
  // the rounding.
  std::string decimal = negative_ ? "-" : "";
  decimal.append(digits_);
  if (dropped_non_zero_) {
    // A non-zero digit was dropped: a 1 one place further right keeps the rounding direction.
    decimal.push_back('1');
    // The string is now one digit longer, so the exponent drops by one to keep the same scale.
    --exponent;
  }
  decimal.push_back('e');
  decimal.append(std::to_string(exponent));
  return std::strtold(decimal.c_str(), nullptr);
}

long double text_to_number_scanned(const TextValue &text) {
  NumberScanner scanner;
  for (int32_t i = 0; i < text.length(); ++i) {
    const unsigned char byte = text.byte(i);
    // Blanks and tabs are skipped even between digits, so "1 2" reads as 12.
    if (byte == ' ' || byte == '\t') continue;
    if (!scanner.take(byte)) break;
  }
  // Only radix overflow raises an error; a long decimal mantissa is rounded instead.
  if (scanner.radix_overflow()) {
    runtime_error_raise(error_overflow);
    return 0;
  }
  return scanner.value();
}

int64_t number_round_int64_on_bits(long double value) {
  // value = significand * 2^(exponent - 63), the significand's top bit its integer bit.
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  // The low 8 bytes of the 80-bit value are the significand, and the next 2 hold the sign and the
  // biased exponent.
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char *>(&value) + sizeof significand,
              sizeof sign_exponent);
  // For 2.5 the biased exponent is 16384, so the exponent is 1, and the significand is
  // 0xA000000000000000.
  const int exponent = (sign_exponent & 0x7fff) - 16383;
  // 2^63 and beyond, infinities and NaNs; -2^63 itself gives the same value.
  if (exponent >= 63) return std::numeric_limits<int64_t>::min();
  // Below a half.
  if (exponent < -1) return 0;
  // This is the number of significand bits below the binary point; exponent -1, meaning values
  // from a half up to one, gives 64.
  const int shift = 63 - exponent; // 1 to 64
  // Shifting a 64-bit value by 64 is undefined, hence the special case.
  uint64_t whole = shift == 64 ? 0 : significand >> shift;
  // For 2.5 the shift is 62, which gives whole 2 and a fraction of exactly half.
  const uint64_t fraction = significand << (64 - shift); // left-aligned
  constexpr uint64_t half = uint64_t{1} << 63;
  // A fraction above half rounds up, and exactly half rounds up only when whole is odd, so 2.5
  // stays 2 and 3.5 becomes 4.
  if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
  // A whole of 2^63 is out of range either way, and gives the most negative value.
  return static_cast<int64_t>((sign_exponent & 0x8000) != 0 ? 0 - whole : whole);
}
