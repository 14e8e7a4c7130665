/*
 * Tests the text operations on TextValue: assignment, joining, taking parts with left, right and
 * mid, searching, character codes, spaces and 16-bit number text. Assignment is checked for its
 * storage as well as its bytes. A fixed-length text must keep its buffer, and a plain one keeps
 * spare room unless that room is far larger than the text. Errors are read from
 * words().pending_error, which text_from_char_code sets to 5 and which the other operations leave
 * untouched.
 */
#include "platform/text/text.h"

#include "support/fresh_layer.h"

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class Text : public FreshLayer {};

// Copies the view into a std::string so that embedded zero bytes take part in comparisons.
std::string bytes(const TextValue &t) { return std::string(t.view()); }

TEST_F(Text, AssignToFixedLengthKeepsLengthAndStorage) {
  // Ten zero bytes at first. A shorter value is padded with blanks, leaving "Help", the zero byte
  // and five blanks. A longer one is cut at ten bytes, and the buffer stays the same throughout.
  TextValue fixed = TextValue::fixed_length(10, '\0');
  const char *storage = fixed.data();
  text_assign(fixed, text_concat("Help", text_from_char_code(0)));
  EXPECT_EQ(bytes(fixed), "Help\0     "s);
  text_assign(fixed, "a much longer text than ten");
  EXPECT_EQ(bytes(fixed), "a much lon");
  EXPECT_EQ(fixed.data(), storage);
  EXPECT_TRUE(fixed.is_fixed());

  TextValue plain = "xyz";
  text_assign(plain, fixed);
  // The plain text takes all ten bytes, the padding included.
  EXPECT_EQ(plain.length(), 10);
}

TEST_F(Text, AssignKeepsStorageForReuseButGivesBackStorageFarLargerThanTheText) {
  // Shrinking from 1000 to 300 bytes reuses the buffer. Going from 8 MiB to five bytes replaces
  // it, through both text_assign and text_assign_bytes.
  TextValue plain = std::string(1000, 'a');
  const char *storage = plain.data();
  text_assign(plain, std::string(300, 'b'));
  EXPECT_EQ(plain.data(), storage);
  // An item of a hostile file once held megabytes: a short text no longer keeps them.
  text_assign(plain, std::string(8 << 20, 'c'));
  const char *large = plain.data();
  text_assign(plain, "QX1AB");
  EXPECT_NE(plain.data(), large);
  EXPECT_EQ(bytes(plain), "QX1AB");
  text_assign(plain, std::string(8 << 20, 'c'));
  large = plain.data();
  text_assign_bytes(plain, "QX2CD");
  EXPECT_NE(plain.data(), large);
  EXPECT_EQ(bytes(plain), "QX2CD");
}

// A text takes texts of other lengths in turn, parts of itself among them
// (the pieces that text_left and text_mid pick are views of their text).
TEST_F(Text, AssignTakesEveryLengthAndPartsOfItself) {
  TextValue text = "QX1AB";
  const std::vector<std::string> sources = {"Q1Z", "QO123Z", "", "QX1AB", std::string(40, 'w'), "x", "QO12Z"};
  for (const std::string &source : sources) {
    text_assign(text, source);
    EXPECT_EQ(bytes(text), source);
  }
  text_assign(text, "12:30:45");
  // The source is a view of text itself: mid from 4 for 2 of "12:30:45" is "30", which must be
  // read before text is overwritten.
  text_assign(text, text_mid(text, 4, 2, text_mid_length_given));
  EXPECT_EQ(bytes(text), "30");
  text_assign(text, "abcdefghijklmnopqrstuvwxyz");
  // Without the length flag, mid runs from position 3 to the end.
  text_assign(text, text_mid(text, 3, 0, {}));
  EXPECT_EQ(bytes(text), "cdefghijklmnopqrstuvwxyz");
  text_assign(text, text_left(text, 20));
  EXPECT_EQ(bytes(text), "cdefghijklmnopqrstuv");
  text_assign(text, text_right(text, 3));
  EXPECT_EQ(bytes(text), "tuv");
}

TEST_F(Text, ConcatJoinsBytesIncludingZeros) {
  EXPECT_EQ(bytes(text_concat("CMD /C start notepad ", "Velkaro Help.txt")), "CMD /C start notepad Velkaro Help.txt");
  EXPECT_EQ(bytes(text_concat("a\0b"s, "")), "a\0b"s);
  EXPECT_EQ(bytes(text_concat("", "\0"s)), "\0"s);
}

TEST_F(Text, AppendIsAssigningTheJoinedText) {
  TextValue plain = "QX1AB ";
  // text_append returns the text so calls chain, and appending the text to itself doubles it.
  text_append(text_append(plain, "a\0b"s), "");
  EXPECT_EQ(bytes(plain), "QX1AB a\0b"s);
  text_append(plain, plain);
  EXPECT_EQ(bytes(plain), "QX1AB a\0bQX1AB a\0b"s);
  // A fixed-length text keeps its length and its storage, as text_assign leaves them.
  TextValue fixed = TextValue::fixed_length(4, 'x');
  const char *storage = fixed.data();
  // The fixed text is already full, so the whole tail is cut off.
  text_append(fixed, "tail");
  EXPECT_EQ(bytes(fixed), "xxxx");
  EXPECT_EQ(fixed.data(), storage);
}

TEST_F(Text, CharCodeGivesOneByteOrRaisesFive) {
  EXPECT_EQ(bytes(text_from_char_code(0)), "\0"s);
  EXPECT_EQ(bytes(text_from_char_code(27)), "\x1b");
  EXPECT_EQ(bytes(text_from_char_code(255)), "\xff");
  EXPECT_EQ(words().pending_error, 0);
  // Codes outside 0 to 255 give an empty text and pending_error 5, INT32_MIN included.
  for (int32_t bad : {-1, 256, INT32_MIN}) {
    words().pending_error = 0;
    EXPECT_EQ(bytes(text_from_char_code(bad)), "");
    EXPECT_EQ(words().pending_error, 5);
  }
}

TEST_F(Text, EqualIsExactAndCaseSensitive) {
  struct Case {
    std::string a, b;
    int32_t equal;
  };
  // text_equal gives -1 for equal texts and 0 otherwise, and a trailing blank or a single
  // differing byte after a zero makes them unequal.
  for (const Case &c : {Case{"", "", -1}, Case{"QX1AB", "QX1AB", -1}, Case{"QX1AB", "qx1ab", 0},
                        Case{"QX1AB", "QX1AB ", 0}, Case{"a\0b"s, "a\0c"s, 0}, Case{"\x1b", "\x1b", -1}})
    EXPECT_EQ(text_equal(c.a, c.b), c.equal) << c.a << "|" << c.b;
}

TEST_F(Text, LeftAndRightClampTheirCount) {
  struct Case {
    int32_t n;
    std::string left, right;
  };
  // Counts of zero or below give an empty text, and counts past the length give the whole text,
  // with no overflow at either extreme.
  for (const Case &c : {Case{2, "12", "59"}, Case{0, "", ""}, Case{-3, "", ""}, Case{5, "12:59", "12:59"},
                        Case{INT32_MAX, "12:59", "12:59"}, Case{INT32_MIN, "", ""}}) {
    EXPECT_EQ(bytes(text_left("12:59", c.n)), c.left) << c.n;
    EXPECT_EQ(bytes(text_right("12:59", c.n)), c.right) << c.n;
  }
}

TEST_F(Text, MidWithAndWithoutLength) {
  struct Case {
    int32_t start, length, presence;
    std::string result;
  };
  const TextValue s = "12:30:45";
  // The third field is the presence flag, 1 when the length is given. Starts below 1 eat into the
  // length, and extreme starts and lengths must not overflow: INT32_MIN with INT32_MAX gives
  // nothing, while 1 with INT32_MAX gives all eight bytes.
  for (const Case &c : {
           Case{4, 2, 1, "30"},
           Case{1, 2, 1, "12"},
           Case{0, 2, 1, "1"},  // start below 1 shortens the length
           Case{-5, 7, 1, "1"}, // 7 - 6 = 1
           Case{-5, 6, 1, ""},  // nothing left
           Case{8, 5, 1, "5"},  // cut at the end
           Case{9, 1, 1, ""},   // beyond the last byte
           Case{4, 0, 1, ""},   // length below 1
           Case{4, -1, 1, ""},
           Case{4, 0, 0, "30:45"}, // without a length: to the end
           Case{-7, 0, 0, "12:30:45"},
           Case{9, 0, 0, ""},
           Case{INT32_MIN, INT32_MAX, 1, ""},
           Case{INT32_MAX, INT32_MAX, 1, ""},
           Case{1, INT32_MAX, 1, "12:30:45"},
       })
    EXPECT_EQ(bytes(text_mid(s, c.start, c.length, static_cast<TextMidPresence>(c.presence))), c.result)
        << c.start << "," << c.length << "," << c.presence;
  // A start on the last byte of "12:3" gives "3", and the same start beyond "12" gives nothing.
  EXPECT_EQ(bytes(text_mid("12:3", 4, 2, text_mid_length_given)), "3");
  EXPECT_EQ(bytes(text_mid("12", 4, 2, text_mid_length_given)), "");
}

TEST_F(Text, SpacesNeverNegative) {
  EXPECT_EQ(bytes(text_spaces(56)), std::string(56, ' '));
  EXPECT_EQ(bytes(text_spaces(0)), "");
  EXPECT_EQ(bytes(text_spaces(-4)), "");
}

TEST_F(Text, FindFollowsItsRulesInOrder) {
  struct Case {
    int32_t start, presence;
    std::string searched, sought;
    int32_t result;
  };
  for (const Case &c : {
           // Positions count from 1 and 0 means not found. The presence flag 1 marks a given
           // start, and INT32_MAX as a start finds nothing. The zero byte in "a\0b" is found at 2.
           Case{0, 0, "", "", 0}, // empty searched text first
           Case{0, 0, "", "A", 0},
           Case{0, 1, "AB ", "", 0}, // start below 1, then empty sought
           Case{1, 1, "AB ", "", 1}, // empty sought gives the start
           Case{3, 1, "AB ", "", 3},
           Case{4, 1, "AB ", "", 0},    // start beyond the length
           Case{0, 0, "AB ", "", 1},    // absent start counts as 1
           Case{2, 1, "AB ", "B C", 0}, // would run past the end
           Case{0, 0, "QX1AB QX2CD ", "QX2CD", 7},
           Case{0, 0, "QX1AB QX2CD ", "qx2cd", 0}, // case counts
           Case{0, 0, "QX1ABC ", "QX1AB", 1},      // inside a longer call sign
           Case{0, 0, "AB CD ", "B C", 2},         // across the blank
           Case{3, 1, "ABAB", "AB", 3},
           Case{-9, 1, "ABAB", "AB", 1},
           Case{INT32_MAX, 1, "ABAB", "AB", 0},
           Case{0, 0, "a\0b"s, "\0"s, 2},
       })
    EXPECT_EQ(text_find(c.start, c.searched, c.sought, static_cast<TextFindPresence>(c.presence)), c.result)
        << c.start << " [" << c.searched << "] [" << c.sought << "]";
}

TEST_F(Text, FromInt16UsesTheLow16Bits) {
  struct Case {
    int32_t value;
    std::string text;
  };
  // Only the low 16 bits count, read as signed, so 65535 gives -1 and 65543 gives 7, and values of
  // zero or above carry a leading blank.
  for (const Case &c : {Case{5, " 5"}, Case{-12, "-12"}, Case{0, " 0"}, Case{-32768, "-32768"}, Case{32767, " 32767"},
                        Case{65535, "-1"}, Case{65536 + 7, " 7"}})
    EXPECT_EQ(bytes(text_from_int16(c.value)), c.text) << c.value;
}

TEST_F(Text, OperationsRunWhileAnErrorIsPending) {
  // With error 53 pending, each operation still gives its normal result and leaves the error as it
  // was.
  words().pending_error = 53;
  EXPECT_EQ(bytes(text_concat("a", "b")), "ab");
  EXPECT_EQ(bytes(text_left("abc", 2)), "ab");
  EXPECT_EQ(text_find(0, "abc", "c", {}), 3);
  EXPECT_EQ(bytes(text_from_char_code(65)), "A");
  EXPECT_EQ(words().pending_error, 53);
}

} // namespace
