#include "platform/text/detail/short_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>

namespace {

// Every length up to past the largest run copied in pieces, at every offset
// of a few: the bytes of the run are those of the library's functions, and
// not one byte around it changes.
TEST(ShortBytes, CopyFillAndCompareActOnTheRunAlone) {
  for (size_t count = 0; count <= 80; ++count) {
    for (size_t from = 0; from < 4; ++from) {
      for (size_t to = 0; to < 4; ++to) {
        SCOPED_TRACE(testing::Message() << count << " bytes from " << from << " to " << to);
        std::array<unsigned char, 100> source;
        std::iota(source.begin(), source.end(), 1);
        std::array<unsigned char, 100> copied{};
        std::array<unsigned char, 100> expected{};
        short_copy(copied.data() + to, source.data() + from, count);
        std::memcpy(expected.data() + to, source.data() + from, count);
        EXPECT_EQ(copied, expected);

        std::array<unsigned char, 100> filled{};
        expected = {};
        short_fill(filled.data() + to, 0xA5, count);
        std::memset(expected.data() + to, 0xA5, count);
        EXPECT_EQ(filled, expected);

        EXPECT_TRUE(short_equal(copied.data() + to, source.data() + from, count));
        if (count > 0) {
          // A difference at the first, middle or last byte is seen.
          for (const size_t at : {size_t{0}, count / 2, count - 1}) {
            copied[to + at] ^= 0x40;
            EXPECT_FALSE(short_equal(copied.data() + to, source.data() + from, count)) << "byte " << at;
            copied[to + at] ^= 0x40;
          }
        }
      }
    }
  }
}

// A copy within one run of bytes, forwards and backwards, as memmove makes it.
TEST(ShortBytes, CopyBetweenOverlappingRuns) {
  for (size_t count = 0; count <= 80; ++count) {
    for (const size_t from : {size_t{0}, size_t{1}, size_t{7}}) {
      for (const size_t to : {size_t{0}, size_t{3}, size_t{8}}) {
        std::array<unsigned char, 100> bytes;
        std::iota(bytes.begin(), bytes.end(), 1);
        std::array<unsigned char, 100> expected = bytes;
        short_copy(bytes.data() + to, bytes.data() + from, count);
        std::memmove(expected.data() + to, expected.data() + from, count);
        EXPECT_EQ(bytes, expected) << count << " bytes from " << from << " to " << to;
      }
    }
  }
}

} // namespace
