#pragma once

#include "platform/runtime/presence.h"
#include "platform/text/detail/short_bytes.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A counted run of bytes. The length is part of the value: there is no
// terminator and a zero byte may stand anywhere inside.
//
// A fixed-length text keeps its length for life and its bytes never move, so
// the address of its first byte can be handed to code that keeps it.
class TextValue {
public:
  TextValue() = default;
  TextValue(std::string bytes) : bytes_(std::move(bytes)) {}
  TextValue(std::string_view bytes) : bytes_(bytes) {}
  TextValue(const char *bytes) : bytes_(bytes) {}

  // A fixed-length text of `length` bytes, each `fill`.
  static TextValue fixed_length(int32_t length, char fill);

  int32_t length() const { return static_cast<int32_t>(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }
  bool is_fixed() const { return fixed_; }
  std::string_view view() const { return bytes_; }
  const char *data() const { return bytes_.data(); }
  char *data() { return bytes_.data(); }
  unsigned char byte(int32_t index) const { return static_cast<unsigned char>(bytes_[static_cast<size_t>(index)]); }

  friend bool operator==(const TextValue &a, const TextValue &b) { return a.bytes_ == b.bytes_; }

private:
  friend TextValue &text_assign_bytes(TextValue &destination, std::string_view source);
  friend TextValue &text_assign_resized(TextValue &destination, std::string_view source);
  friend TextValue text_concat(const TextValue &first, const TextValue &second);
  friend TextValue &text_append(TextValue &destination, const TextValue &tail);

  std::string bytes_;
  bool fixed_ = false;
};

// Bytes that a text function picks out of a text, before they become a text
// of their own: a view of the text they come from, valid while that text
// lives unchanged. Assigning them, or making a text of them, copies them.
class TextPart {
public:
  explicit TextPart(std::string_view bytes) : bytes_(bytes) {}
  std::string_view view() const { return bytes_; }
  operator TextValue() const { return TextValue(bytes_); }

private:
  std::string_view bytes_;
};

// Truth values as the program sees them.
inline constexpr int32_t truth_true = -1;
inline constexpr int32_t truth_false = 0;

TextValue &text_assign(TextValue &destination, const TextValue &source);
// The same, from bytes that are not a text yet (a file's buffer, say).
TextValue &text_assign_resized(TextValue &destination, std::string_view source);
[[gnu::always_inline]] inline TextValue &text_assign_bytes(TextValue &destination, std::string_view source) {
  // A text often takes a new text of its old length (a time of day, say): the bytes alone change.
  if (!destination.fixed_ && source.size() == destination.bytes_.size()) {
    short_copy(destination.bytes_.data(), source.data(), source.size());
    return destination;
  }
  return text_assign_resized(destination, source);
}
inline TextValue &text_assign(TextValue &destination, TextPart source) {
  return text_assign_bytes(destination, source.view());
}
TextValue text_concat(const TextValue &first, const TextValue &second);
// The same as text_assign(destination, text_concat(destination, tail)), in
// place: a text that grows by many small tails is not copied whole each time.
TextValue &text_append(TextValue &destination, const TextValue &tail);
TextValue text_from_char_code(int32_t code);
inline int32_t text_equal(const TextValue &a, const TextValue &b) {
  return a.length() == b.length() && short_equal(a.data(), b.data(), a.view().size()) ? truth_true : truth_false;
}
TextPart text_left(const TextValue &s, int32_t count);
TextPart text_right(const TextValue &s, int32_t count);

PRESENCE_MASK(TextMidPresence, text_mid_length_given = 1);
TextPart text_mid(const TextValue &s, int32_t start, int32_t length, TextMidPresence presence);

TextValue text_spaces(int32_t count);

PRESENCE_MASK(TextFindPresence, text_find_start_given = 1);
int32_t text_find(int32_t start, const TextValue &searched, const TextValue &sought, TextFindPresence presence);

// The bytes of text_from_int16(value) kept in place, for a statement that
// prints them at once: no text storage. A byte (a blank, say) may follow them.
class Int16Text {
public:
  explicit Int16Text(int32_t value) {
    const auto v = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
    // A blank stands where a negative value has its sign.
    bytes_[0] = ' ';
    size_ =
        static_cast<size_t>(std::to_chars(bytes_.data() + (v < 0 ? 0 : 1), bytes_.data() + 6, v).ptr - bytes_.data());
  }
  Int16Text &append(char byte) {
    bytes_[size_++] = byte;
    return *this;
  }
  std::string_view view() const {
    if (size_ > bytes_.size()) __builtin_unreachable();
    return {bytes_.data(), size_};
  }

private:
  std::array<char, 7> bytes_;
  size_t size_;
};

TextValue text_from_int16(int32_t value);
