/*
 * Builds spoilt settings and spot-log files from a case number. A Random seeded by that number
 * makes the log records and drives spoil, so a number always yields the same files. spoil applies
 * one kind of Damage, and bad_files chooses from the number whether the settings, the log or both
 * get spoilt. Each draw comes from one generator, so the order of the calls decides the files.
 */
#include "bad_files.h"

#include <array>

namespace {

// splitmix64: the same numbers on every platform, unlike the standard engines' distributions.
class Random {
public:
  // The case number is the seed, so one number always gives the same draws.
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to bound - 1.
  size_t below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(next() % bound); }
  char byte() { return static_cast<char>(next() & 0xFF); }

private:
  uint64_t state_;
};

// The first six are the calls the settings file lists; the last two are not listed, so logs mix
// listed and unlisted calls.
const std::array<const char *, 8> calls = {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL", "QZ7AA", "QZ8BB"};

std::string sound_settings() { return "spots.txt\r\nQX1AB\r\nQX2CD\r\nQX3EF\r\nQX4GH\r\nQX5IJ\r\nQX6KL\r\n"; }

// Pads to two digits, e.g. 7 gives "07"; callers pass values below 60.
std::string two_digits(size_t n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string sound_log(Random &random) {
  std::string log = "Spot log\r\n";
  const size_t count = 1 + random.below(40);
  for (size_t i = 0; i < count; ++i)
    log += std::string(calls[random.below(calls.size())]) + ",14.074," + two_digits(random.below(24)) + ":" +
           two_digits(random.below(60)) + ",FT8," + std::to_string(static_cast<int>(random.below(50)) - 33) +
           ",JO01\r\n";
  return log;
}

std::string huge_number(Random &random) {
  static const std::array<const char *, 10> fixed = {"32768",
                                                     "-32769",
                                                     "99999999999999999999999999",
                                                     "1E4932",
                                                     "-1D308",
                                                     "1E-99999",
                                                     "&HFFFFFFFFFFFFFFFFF",
                                                     "&O7777777777777777777777",
                                                     "1E1234567890123456789",
                                                     "12345678901234567890.5E-15"};
  if (random.below(2) == 0) return fixed[random.below(fixed.size())];
  // Up to 400 digits, past the 256 significant digits that are read.
  std::string digits = random.below(2) == 0 ? "-" : "";
  // One to 400 digits, with a minus half of the time.
  const size_t count = 1 + random.below(400);
  for (size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random.below(10));
  return digits;
}

std::string long_item(Random &random) {
  // From 1000 to 15999 characters from '!' to 'z'; commas and quotes become Z, so the item stays
  // one item and opens no quote.
  std::string item(1000 + random.below(15000), 'A');
  for (char &c : item) c = static_cast<char>('!' + random.below(90));
  for (char &c : item)
    if (c == ',' || c == '"') c = 'Z';
  return item;
}

// Puts `piece` at `count` random places of `text`.
void insert_at_random(Random &random, std::string &text, const std::string &piece, size_t count) {
  // Positions run from 0 to the current size, so a piece can land at the very end.
  for (size_t i = 0; i < count; ++i) text.insert(random.below(text.size() + 1), piece);
}

// Replaces about one item in three of `text` by one that `replacement` makes.
template <typename Replacement>
std::string replace_items(Random &random, const std::string &text, Replacement replacement) {
  std::string result;
  size_t start = 0;
  // Running to start == size keeps empty items: "a,b\r\n" gives "a", "b", "" between \r and \n,
  // and "" after \n. Even these can be replaced, which may put text after the last line break.
  while (start <= text.size()) {
    size_t end = text.find_first_of(",\r\n", start);
    if (end == std::string::npos) end = text.size();
    result += random.below(3) == 0 ? replacement(random) : text.substr(start, end - start);
    if (end < text.size()) result += text[end];
    start = end + 1;
  }
  return result;
}

std::string spoil(Random &random, Damage damage, const std::string &text) {
  std::string bad = text;
  switch (damage) {
  case Damage::truncated:
    bad.resize(random.below(text.size() + 1));
    break;
  case Damage::random_bytes:
    // The original text is dropped; 0 to 4095 random bytes take its place.
    bad.resize(random.below(4096));
    for (char &c : bad) c = random.byte();
    break;
  case Damage::ctrl_z:
    insert_at_random(random, bad, "\x1a", 1 + random.below(3));
    break;
  case Damage::huge_numbers:
    bad = replace_items(random, text, huge_number);
    break;
  case Damage::long_lines:
    bad = replace_items(random, text, long_item);
    break;
  case Damage::open_quotes:
    insert_at_random(random, bad, "\"", 1 + random.below(3));
    break;
  case Damage::nul_bytes:
    insert_at_random(random, bad, std::string(1, '\0'), 1 + random.below(8));
    break;
  case Damage::mixed: {
    // Eight characters: the seven-character literal, then an appended NUL.
    static const std::string awkward = std::string(",\r\n\" \t\x1a", 7) + '\0';
    const size_t edits = 1 + random.below(20);
    // Erasing can empty the text, and the loop stops then, since there is no position left to
    // pick.
    for (size_t i = 0; i < edits && !bad.empty(); ++i) {
      const size_t at = random.below(bad.size());
      const char c = random.below(2) == 0 ? awkward[random.below(awkward.size())] : random.byte();
      switch (random.below(3)) {
      case 0:
        bad[at] = c;
        break;
      case 1:
        bad.insert(at, 1, c);
        break;
      default:
        bad.erase(at, 1);
      }
    }
    break;
  }
  }
  return bad;
}

} // namespace

BadFiles bad_files(uint32_t number) {
  Random random(number);
  const Damage damage = damage_of_case(number);
  BadFiles files{damage, sound_settings(), sound_log(random)};
  // 0 spoils only the settings, 1 only the log, 2 both; for example, 13 is open quotes (13 % 8 =
  // 5) on the log only (13 / 8 = 1).
  const uint32_t which = number / damage_kinds % 3;
  if (which != 1) files.settings = spoil(random, damage, files.settings);
  if (which != 0) files.log = spoil(random, damage, files.log);
  return files;
}

const char *damage_name(Damage damage) {
  static const std::array<const char *, damage_kinds> names = {
      "truncated", "random bytes", "Ctrl-Z", "huge numbers", "long lines", "open quotes", "NUL bytes", "mixed"};
  // Indexed by the enum's value, so the names must stay in the order of Damage.
  return names[static_cast<size_t>(damage)];
}
