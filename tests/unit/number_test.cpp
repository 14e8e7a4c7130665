/*
 * Tests text_to_number, which reads the longest numeric prefix of a text, and number_round_int64,
 * which rounds a long double to int64_t. The reading cases clear pending_error first and check it
 * afterwards. This separates texts that simply stop early, with no error, from radix literals too
 * long to fit, which raise 6. Rounding is checked against fixed values, against the default-mode
 * result under every other rounding mode, and against std::rint across powers of two. The most
 * negative int64_t is the result for out of range values and NaN.
 */
#include "platform/text/number.h"

#include "support/fresh_layer.h"

#include <cfenv>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class Number : public FreshLayer {};

TEST_F(Number, TextToNumberReadsWhatFitsAndStops) {
  struct Case {
    std::string text;
    long double value;
  };
  // Reading stops at the first character that cannot continue the number, and the value read so
  // far is returned: "9:" gives 9, "1.2.3" gives 1.2 and "--4" gives 0. &H and &O read hexadecimal
  // and octal digits as a 64-bit pattern, and a sign before & stops the reading at once.
  for (const Case &c : {
           Case{"", 0},
           Case{"07", 7},
           Case{"9:", 9},
           Case{"1-", 1},
           Case{"5E", 5},
           Case{":3", 0},
           Case{"E5", 0},
           Case{".5", 0.5L},
           Case{"-9", -9},
           Case{"99", 99},
           Case{" 9", 9},
           Case{"1 2", 12}, // blanks skip wherever they stand
           Case{"\t-\t3", -3},
           Case{"+4", 4},
           Case{"--4", 0},
           Case{"1.2.3", 1.2L},
           Case{"1E2", 100},
           Case{"1d-1", 0.1L},
           Case{"2.5e+1x", 25},
           Case{"ab", 0},
           Case{"0.000", 0},
           Case{"&HFFFF", 65535},
           Case{"&hff", 255},
           Case{"&O17", 15},
           Case{"&H", 0},
           Case{"&", 0},
           Case{"&X12", 0},
           Case{"&HFFFFFFFFFFFFFFFF", -1},       // 16 digits as a signed 64-bit pattern
           Case{"&H0000000000000000001", 1},     // leading zeros are not significant
           Case{"&O1777777777777777777777", -1}, // 22 octal digits, the first 1
           Case{"-&H10", 0},
       }) {
    // Cleared each round so that an error from one case cannot be blamed on the next.
    words().pending_error = 0;
    EXPECT_EQ(text_to_number(c.text), c.value) << c.text;
    EXPECT_EQ(words().pending_error, 0) << c.text;
  }
}

TEST_F(Number, DecimalsAreTheNearestExtendedValue) {
  // Each must equal the compiler's own long double literal for the same digits, that is, the
  // nearest extended value rather than an accumulation of rounded steps.
  EXPECT_EQ(text_to_number("0.1"), 0.1L);
  EXPECT_EQ(text_to_number("6.4"), 6.4L);
  EXPECT_EQ(text_to_number("123456789012345678"), 123456789012345678.0L);
  EXPECT_EQ(text_to_number("-9223372036854775808"), -9223372036854775808.0L);
}

TEST_F(Number, TooManyRadixDigitsOverflow) {
  // Each text holds more than 64 significant bits: seventeen hex digits led by 1, 22 octal digits
  // led by 2, and 23 octal digits. The result is 0, with pending_error 6.
  for (const std::string text : {"&H1FFFFFFFFFFFFFFFF", "&O2000000000000000000000", "&O12345671234567123456712"}) {
    words().pending_error = 0;
    EXPECT_EQ(text_to_number(text), 0) << text;
    EXPECT_EQ(words().pending_error, 6) << text;
  }
}

TEST_F(Number, ExponentTakesAtMostEighteenDigits) {
  // The nineteenth exponent digit ends the reading.
  EXPECT_EQ(text_to_number("1E0000000000000000000000001"), 10);
  // Here the nineteen exponent digits are a 1 and eighteen zeros, so the exponent read is
  // -100000000000000000 and the value underflows to 0.
  EXPECT_EQ(text_to_number("1E-1000000000000000000"), 0);
}

TEST_F(Number, HugeMantissasStayFastAndRoundCorrectly) {
  // A hundred thousand digits must be read in under two seconds and round exactly as strtold does.
  // A 1 after a hundred thousand zeros is far below the smallest long double, so it gives 0.
  const std::string ones(100000, '1');
  const auto start = std::chrono::steady_clock::now();
  const long double v = text_to_number(ones);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(v, std::strtold(ones.c_str(), nullptr));
  EXPECT_EQ(text_to_number("0." + std::string(100000, '0') + "1"), 0);
}

TEST_F(Number, RoundInt64HalvesToEvenAndMarksOutOfRange) {
  constexpr int64_t most_negative = std::numeric_limits<int64_t>::min();
  struct Case {
    long double value;
    int64_t rounded;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and -1.5 gives -2. 2^63 and everything from
  // -2^63 downward, together with infinity and NaN, give INT64_MIN, which is also the true value
  // of -2^63.
  for (const Case &c :
       {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2}, Case{-2.5L, -2},
        Case{187.6L, 188}, Case{2.48L, 2}, Case{9223372036854775807.0L, INT64_MAX},
        Case{9223372036854775808.0L, most_negative}, Case{-9223372036854775808.0L, most_negative},
        Case{-9223372036854775809.0L, most_negative}, Case{std::numeric_limits<long double>::infinity(), most_negative},
        Case{std::numeric_limits<long double>::quiet_NaN(), most_negative}})
    EXPECT_EQ(number_round_int64(c.value), c.rounded) << static_cast<double>(c.value);
  // A value two below INT64_MAX must come through with its low bits intact.
  EXPECT_EQ(number_round_int64(9223372036854775806.0L), 9223372036854775806);
}

// Whatever rounding mode the processor is left in, halves still go to even
// and out of range still gives the most negative value.
TEST_F(Number, RoundInt64IgnoresTheRoundingMode) {
  const std::vector<long double> values = {0.5L,    1.5L,    2.5L,     -0.5L,
                                           -2.5L,   187.6L,  -187.6L,  2.48L,
                                           0x1p62L, 0x1p63L, -0x1p63L, std::numeric_limits<long double>::quiet_NaN()};
  // The results in the default mode, taken before any mode is changed, are the reference that each
  // other mode must match.
  std::vector<int64_t> nearest;
  for (const long double v : values) nearest.push_back(number_round_int64(v));
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(number_round_int64(values[i]), nearest[i]) << static_cast<double>(values[i]) << " in mode " << mode;
    // Restored after every mode, even when an expectation fails, so no later test runs in a
    // changed mode.
    std::fesetround(FE_TONEAREST);
  }
}

// Rounding works on the bits of the extended value: at every scale from
// below a half to past 2^63, whole values, halves and their neighbours one
// unit in the last place away round as the processor's rounding to the
// nearest, ties to even, does.
TEST_F(Number, RoundInt64AgreesWithRoundingTheExtendedValue) {
  // std::rint rounds in the current mode, to nearest with ties to even here. Results of 2^63 or
  // more, below -2^63, or NaN map to INT64_MIN.
  const auto expected = [](long double value) {
    const long double rounded = std::rint(value);
    if (std::isnan(value) || rounded >= 0x1p63L || rounded < -0x1p63L) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
  };
  // Scales -3 to 64 run from 1/8 to 2^64. At scale 0 the base is 1 and the values tried are 1,
  // 1.5, 0.5, 1.5 and 1.25, each also one unit in the last place lower and higher, and each
  // negated.
  for (int scale = -3; scale <= 64; ++scale) {
    const long double base = std::ldexp(1.0L, scale);
    for (const long double value : {base, base + 0.5L, base - 0.5L, base * 1.5L, base * 0.75L + 0.5L}) {
      // Stepping toward 0 and toward 2^70 gives the neighbours just below and just above a
      // positive value.
      for (const long double v : {value, std::nextafter(value, 0.0L), std::nextafter(value, 0x1p70L)}) {
        EXPECT_EQ(number_round_int64(v), expected(v)) << static_cast<double>(v) << " at scale " << scale;
        EXPECT_EQ(number_round_int64(-v), expected(-v)) << -static_cast<double>(v) << " at scale " << scale;
      }
    }
  }
  // The smallest subnormal and negative zero both round to 0.
  EXPECT_EQ(number_round_int64(std::numeric_limits<long double>::denorm_min()), 0);
  EXPECT_EQ(number_round_int64(-0.0L), 0);
}

} // namespace
