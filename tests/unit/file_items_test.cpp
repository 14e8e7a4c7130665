/*
 * Checks how items are read from an input file opened on given bytes: text items, number items,
 * skipping an item, and the end-of-file test, together with the error each one leaves. FileFixture
 * supplies open_bytes and the text, number, error and at_end helpers. Most cases call close_all
 * first, so each open starts fresh. The tables pin down splitting at commas and at every kind of
 * line end, quoting, trimming of blanks and tabs, Ctrl-Z as an end, rounding and range of numbers
 * by type, and error 62 on reading past the end. The 62 repeated on every read past the end shows
 * that each such read raises it again.
 */
#include "support/file_fixture.h"

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

class FileItems : public FileFixture {
protected:
  // One read's result: the text and the error taken right after it. Equality and printing let
  // whole vectors be compared, with readable output when they differ.
  struct Item {
    std::string text;
    int32_t error = 0;
    friend bool operator==(const Item &, const Item &) = default;
    friend std::ostream &operator<<(std::ostream &out, const Item &item) {
      return out << '"' << item.text << "\" error " << item.error;
    }
  };

  // The settings file's seven reads.
  std::vector<Item> read_seven(std::string_view bytes) {
    // The open itself must raise nothing, so any error later in the vector comes from a read.
    open_bytes(bytes);
    EXPECT_EQ(error(), 0);
    std::vector<Item> items;
    // Always exactly seven text reads, whatever the file holds, so a short file shows a past-end
    // item for each read it cannot satisfy.
    for (int i = 0; i < 7; ++i) {
      std::string t = text();
      items.push_back({t, error()});
    }
    return items;
  }
};

// Seven lines, but the third holds two items, so seven reads stop before the last line.
const std::string settings_lines = "C:\\Radio\\spots.txt\r\n"
                                   "  QX1AB   \r\n"
                                   "QX2CD,QX3EF\r\n"
                                   "\"QX4GH \" old\r\n"
                                   "qx5ij\r\n"
                                   "QX6KL\r\n"
                                   "QX7MN\r\n";

// Surrounding blanks go, a quoted item keeps its inner blank and drops what follows its closing
// quote, and letter case is kept.
TEST_F(FileItems, SettingsFileGivesPathAndSixCallSigns) {
  const std::vector<Item> expected = {
      {"C:\\Radio\\spots.txt"}, {"QX1AB"}, {"QX2CD"}, {"QX3EF"}, {"QX4GH "}, {"qx5ij"}, {"QX6KL"}};
  EXPECT_EQ(read_seven(settings_lines), expected);
  // The seventh line is still there, never read.
  EXPECT_FALSE(at_end());
  EXPECT_EQ(text(), "QX7MN");
}

TEST_F(FileItems, SettingsFileShapes) {
  // What every read past the end gives: empty text and error 62.
  const Item past_end{"", 62};
  struct Case {
    const char *what;
    std::string bytes;
    std::vector<Item> items;
  };
  // A quote that is never closed runs to the end of the file, line ends included. LF, CR, LF CR
  // and CR LF each end one line, so in "d\n\n\re" the lone LF ends d and the LF CR pair gives one
  // empty item. A quote not at an item's start stays as text, and Ctrl-Z ends the file even inside
  // an item or a quote.
  const Case cases[] = {
      {"seven items on one line", "p,a,b,c,d,e,f\r\n", {{"p"}, {"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}}},
      {"a blank line first",
       "\r\np\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n",
       {{""}, {"p"}, {"a"}, {"b"}, {"c"}, {"d"}, {"e"}}},
      {"no final line end", "p\r\na\r\nb\r\nc\r\nd\r\ne\r\nf", {{"p"}, {"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}}},
      {"a quoted item without its closing quote",
       "p\r\n\"a,b\r\nc",
       {{"p"}, {"a,b\r\nc"}, past_end, past_end, past_end, past_end, past_end}},
      {"line ends of every kind", "p\na\rb\n\rc\r\nd\n\n\re", {{"p"}, {"a"}, {"b"}, {"c"}, {"d"}, {""}, {"e"}}},
      {"blanks and tabs around, inside kept",
       " \t p q \t,\t\t,  ,a\"b\",\"x,\"\"y\"z,\"\" ,\"\"",
       {{"p q"}, {""}, {""}, {"a\"b\""}, {"x,"}, {""}, {""}}},
      {"only the log path", "p\r\n", {{"p"}, past_end, past_end, past_end, past_end, past_end, past_end}},
      {"empty", "", {past_end, past_end, past_end, past_end, past_end, past_end, past_end}},
      {"Ctrl-Z first", "\x1ap\r\na", {past_end, past_end, past_end, past_end, past_end, past_end, past_end}},
      {"Ctrl-Z inside an item", "p\x1a,a\r\n", {{"p"}, past_end, past_end, past_end, past_end, past_end, past_end}},
      {"Ctrl-Z ends a quoted item", "\"p,\x1a\"", {{"p,"}, past_end, past_end, past_end, past_end, past_end, past_end}},
      {"bytes taken as they are",
       "\xef\xbb\xbfp\r\na\0b\r\n\x80\xff\r\n,,,\r\n"s,
       {{"\xef\xbb\xbfp"}, {"a\0b"s}, {"\x80\xff"}, {""}, {""}, {""}, {""}}},
  };
  for (const Case &c : cases) {
    // Closing all files lets every case open file 1 anew, with no position or end state carried
    // over.
    layer_->files.close_all();
    EXPECT_EQ(read_seven(c.bytes), c.items) << c.what;
  }
}

// The lengths reach 65536 and well beyond, so item ends, the LF CR pair and the run of blanks
// before -7 fall in different places relative to each buffer refill; the expected items are the
// same for every length.
TEST_F(FileItems, ItemsAcrossTheBufferEdge) {
  // Long items, and a CR LF pair split between two reads of the file.
  for (const size_t length : {65535u, 65536u, 65537u, 200000u}) {
    layer_->files.close_all();
    open_bytes(std::string(length, 'a') + "\r\n\"" + std::string(length, 'q') + "\"x\n\r" + std::string(length, ' ') +
               "-7 ,b");
    EXPECT_EQ(text(), std::string(length, 'a')) << length;
    EXPECT_EQ(text(), std::string(length, 'q')) << length;
    EXPECT_EQ(number(), -7) << length;
    EXPECT_EQ(text(), "b") << length;
    EXPECT_TRUE(at_end()) << length;
    EXPECT_EQ(error(), 0) << length;
  }
}

// Skipping must leave the file exactly where reading the same item would. Position, error and end
// test are compared after each of six steps, and most inputs have fewer items than that, so
// behaviour past the end is compared as well.
TEST_F(FileItems, ReadingPastAnItemEndsWhereReadingItEnds) {
  // Where each read leaves the file, its error and the end-of-file test.
  struct Step {
    int64_t position;
    int32_t error;
    bool at_end;
    bool operator==(const Step &) const = default;
  };
  // Reopens the bytes, then makes six skips or six text reads, recording the position, error and
  // end test after each.
  const auto steps = [this](std::string_view bytes, bool past) {
    layer_->files.close_all();
    open_bytes(bytes);
    std::vector<Step> taken;
    for (int i = 0; i < 6; ++i) {
      TextValue item;
      if (past)
        file_input_skip(1);
      else
        file_input_text(1, item);
      taken.push_back({layer_->files.find(1)->position(), error(), at_end()});
    }
    return taken;
  };
  const std::string long_item(100, 'x');
  // The inputs mix blanks and tabs, a quoted line end, a quote never closed, 100-byte items,
  // Ctrl-Z between CR and LF or inside a list, a lone Ctrl-Z, and nothing at all.
  const std::string cases[] = {
      "Spot log\r\nCALLA,p,07:45,q,-12,r\r\n",
      "  a  ,\t\"b,\r\n\" tail\r\n\n\rc",
      "\"never closed, so the rest",
      long_item + "\r\n" + long_item + "," + long_item,
      "a\r\x1a\nb",
      "a,b\x1a,c",
      "\x1a",
      "",
  };
  // Tiny buffers put items and line-end pairs across the buffer's edge.
  for (const size_t buffer_size : {size_t{1}, size_t{3}, size_t{16}, InputFile::default_buffer_size}) {
    // Set before each open inside steps; sizes 1 and 3 split even a CR LF pair between two reads.
    layer_->files.buffer_size = buffer_size;
    for (const std::string &bytes : cases)
      EXPECT_EQ(steps(bytes, true), steps(bytes, false)) << bytes << " in a buffer of " << buffer_size;
  }
}

// Skipping still moves through the file while an error is pending: after three skips over two
// items the end test is true.
TEST_F(FileItems, ReadingPastAnItemRunsWhileAnErrorIsPending) {
  open_bytes("a,b");
  words().pending_error = 6;
  file_input_skip(1);
  file_input_skip(1);
  // Meeting the end raised 62 in vain: the first error stays.
  file_input_skip(1);
  EXPECT_EQ(error(), 6);
  EXPECT_TRUE(at_end());
}

// One header line, then records of six items read while the file is not at its end. number()
// rounds 4.5 to 4 and accepts +3 with blanks around it, and ASSERT_LE stops the loop if the end
// test never turns true.
TEST_F(FileItems, SpotLogGivesThreeRecords) {
  open_bytes("Spot log\r\n"
             "CALLA,p,07:45,q,-12,r\r\n"
             "CALLB , p ,12:30,q, +3 ,r\r\n"
             "CALLC,p,23:59,q,4.5,r\r\n");
  struct Record {
    std::string call_sign;
    std::string time_text;
    long double snr;
    bool operator==(const Record &) const = default;
  };
  std::vector<Record> records;
  text();
  while (!at_end()) {
    Record r;
    r.call_sign = text();
    text();
    r.time_text = text();
    text();
    r.snr = number();
    text();
    records.push_back(r);
    ASSERT_LE(records.size(), 3u);
  }
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(records, (std::vector<Record>{{"CALLA", "07:45", -12}, {"CALLB", "12:30", 3}, {"CALLC", "23:59", 4}}));
}

TEST_F(FileItems, NumberItems) {
  // Each item is followed by ",r" or by what its row names: the next text
  // item shows where the number's reading ended.
  struct Case {
    std::string bytes;
    long double value;
    int32_t error;
    std::string next;
  };
  const std::string digits_257 = "1" + std::string(256, '0');
  // Halves round to even: 4.5 gives 4, 5.5 gives 6, -4.5 gives -4, -32768.5 gives -32768, and
  // 25d-1 is 2.5, which gives 2. The default range ends at 32767, so 32768 and &H8000 raise 6. A
  // leading tab, a letter, a quote or a lone sign gives 0 without error. 257 significant digits
  // overflow although E-300 would bring the value near zero, while 300 leading zeros do not count.
  const Case cases[] = {
      {"  -7,r", -7, 0, "r"},
      {"+3,r", 3, 0, "r"},
      {"4.5,r", 4, 0, "r"},
      {"5.5,r", 6, 0, "r"},
      {"-4.5,r", -4, 0, "r"},
      {"1E1,r", 10, 0, "r"},
      {"25d-1,r", 2, 0, "r"},
      {".5e+1\r\nr", 5, 0, "r"},
      {"-12dB,r", -12, 0, "r"},
      {"-12 dB,r", -12, 0, "dB"},
      {"1 2,r", 1, 0, "2"},
      {"7  \t ,r", 7, 0, ""}, // a blank before the tab ends the item there
      {"7   ,r", 7, 0, "r"},
      {"7\n\rr", 7, 0, "r"},
      {"32767,r", 32767, 0, "r"},
      {"-32768.5,r", -32768, 0, "r"},
      {"32768,r", 0, 6, "r"},
      {"-32769,r", 0, 6, "r"},
      {"1E5,r", 0, 6, "r"},
      {"1E999999,r", 0, 6, "r"},
      {"&HFF,r", 255, 0, "r"},
      {"&o17,r", 15, 0, "r"},
      {"&H8000,r", 0, 6, "r"},
      {"&H10000000000000000,r", 0, 6, "r"},
      {"\t-7,r", 0, 0, "r"},
      {",r", 0, 0, "r"},
      {"x,r", 0, 0, "r"},
      {"\"5\",r", 0, 0, "r"},
      {"-,r", 0, 0, "r"},
      {digits_257 + "E-300,r", 0, 6, "r"},
      {std::string(300, '0') + "1,r", 1, 0, "r"},
      {"1E0000000000000000001,r", 10, 0, "r"},
      {"1E1000000000000000000,r", 0, 6, "r"},
      {"5", 5, 0, "past end"},
      {"5\x1a,r", 5, 0, "past end"},
      {"   ", 0, 62, "past end"},
      {"", 0, 62, "past end"},
      {"\x1a"
       "5",
       0, 62, "past end"},
  };
  for (const Case &c : cases) {
    layer_->files.close_all();
    open_bytes(c.bytes);
    EXPECT_EQ(number(), c.value) << c.bytes;
    EXPECT_EQ(error(), c.error) << c.bytes;
    // One text read after the number shows where reading stopped; when that read raises 62, the
    // case names it "past end" instead of giving its text.
    const std::string next = text();
    EXPECT_EQ(error() == 62 ? "past end" : next, c.next) << c.bytes;
  }
}

// Unsigned with 8 holds 0 to 255; -0.4 rounds to 0 and so stays in range, while -1 does not. 64
// takes the signed range down to -9223372036854775808 but not one above its top. Floating 32
// overflows at 1E39, which floating 64 holds, and floating 64 overflows at 1E400.
TEST_F(FileItems, NumberTypesSetRoundingAndRange) {
  struct Case {
    std::string bytes;
    int32_t type_code;
    long double value;
    int32_t error;
  };
  const Case cases[] = {
      {"255", number_type_unsigned | 8, 255, 0},
      {"256", number_type_unsigned | 8, 0, 6},
      {"-1", number_type_unsigned | 8, 0, 6},
      {"-0.4", number_type_unsigned | 8, 0, 0},
      {"40000", 32, 40000, 0},
      {"-9223372036854775808", 64, -9223372036854775808.0L, 0},
      {"9223372036854775808", 64, 0, 6},
      {"2.5", number_type_floating | 64, 2.5L, 0},
      {"1E39", number_type_floating | 64, 1E39L, 0},
      {"1E39", number_type_floating | 32, 0, 6},
      {"1E400", number_type_floating | 64, 0, 6},
  };
  for (const Case &c : cases) {
    layer_->files.close_all();
    open_bytes(c.bytes);
    EXPECT_EQ(number(c.type_code), c.value) << c.bytes << " type " << c.type_code;
    EXPECT_EQ(error(), c.error) << c.bytes << " type " << c.type_code;
  }
}

// At the end of the file, a fixed-length variable is filled with blanks to its length of 3, while
// an ordinary variable is emptied; both reads raise 62.
TEST_F(FileItems, EndOfFileEmptiesTheTextVariable) {
  open_bytes(" \t ");
  TextValue fixed = TextValue::fixed_length(3, 'x');
  file_input_text(1, fixed);
  EXPECT_EQ(error(), 62);
  EXPECT_EQ(fixed.view(), "   ");
  TextValue plain = "old";
  file_input_text(1, plain);
  EXPECT_EQ(error(), 62);
  EXPECT_TRUE(plain.empty());
}

} // namespace
