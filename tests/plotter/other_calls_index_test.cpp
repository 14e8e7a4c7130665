#include "plotter/other_calls_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The Other list kept as the plotter keeps it, each answer of the index
// checked against text_find over the whole list.
class OtherList {
public:
  // Looks `call_sign` up as an unlisted spot does, adding it when absent.
  void spot(const std::string &call_sign) {
    const TextValue sought = call_sign;
    const bool expected = text_find(0, list_, sought, 0) != 0;
    ASSERT_EQ(index_.holds(list_, sought), expected) << "\"" << call_sign << "\" in \"" << list_.view() << "\"";
    if (expected) return;
    text_assign(list_, text_concat(text_concat(list_, sought), " "));
    index_.added(sought);
  }
  void clear() {
    text_assign(list_, "");
    index_.clear();
  }
  const TextValue &list() const { return list_; }
  OtherCallsIndex &index() { return index_; }

private:
  TextValue list_;
  OtherCallsIndex index_;
};

// Call signs from a few letters, so that many lie inside others or across
// the blanks between them; some empty, some longer than the index covers.
std::string random_call_sign(std::mt19937 &random) {
  static const std::string letters = "AB1 ";
  const size_t length = random() % 8 == 0 ? 17 + random() % 8 : random() % 7;
  std::string call;
  for (size_t i = 0; i < length; ++i) call.push_back(letters[random() % letters.size()]);
  return call;
}

TEST(OtherCallsIndex, AnswersAsTextFindDoesForGeneratedLists) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    OtherList other;
    for (int spot = 0; spot < 1500; ++spot) {
      if (spot == 700) other.clear();
      ASSERT_NO_FATAL_FAILURE(other.spot(random_call_sign(random)));
    }
  }
}

TEST(OtherCallsIndex, StartsAfreshWhenTheListIsNotTheOneItIndexed) {
  OtherList other;
  for (const char *call : {"QA1ZZ", "QB2YY", "QC3XX"}) other.spot(call);
  // Another, shorter list, without a clearing.
  const TextValue shorter = "QZ9 ";
  EXPECT_TRUE(other.index().holds(shorter, "Z9"));
  EXPECT_FALSE(other.index().holds(shorter, "QA1"));
}

TEST(OtherCallsIndex, AVeryLongListIsStillAnsweredRightWhenTheIndexGivesUp) {
  std::mt19937 random(7);
  OtherList other;
  const auto new_spots = [&](int count) {
    for (int spot = 0; spot < count; ++spot) {
      std::string call;
      for (int i = 0; i < 8; ++i) call.push_back(static_cast<char>('A' + random() % 26));
      ASSERT_NO_FATAL_FAILURE(other.spot(call));
    }
  };
  const auto look_up_length = [&](int32_t length) {
    const std::string inside(other.list().view().substr(40000, static_cast<size_t>(length)));
    ASSERT_NO_FATAL_FAILURE(other.spot(inside));
    ASSERT_NO_FATAL_FAILURE(other.spot(std::string(static_cast<size_t>(length), '#')));
  };
  // About 90 000 bytes of distinct call signs and the substrings of 14
  // lengths come close to the index's bound; the spots after them cross it
  // while the index catches up with the list.
  new_spots(10000);
  for (int32_t length = 1; length <= 14; ++length) look_up_length(length);
  new_spots(4000);
  for (int32_t length = 15; length <= 16; ++length) look_up_length(length);
}

} // namespace
