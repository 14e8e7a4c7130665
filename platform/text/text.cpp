#include "platform/text/text.h"

#include "platform/runtime/errors.h"

#include <algorithm>

namespace {

// A text's storage up to this size is kept for the texts assigned to it
// later; beyond it, storage more than `storage_slack` times the size of the
// text now assigned is given back.
constexpr size_t kept_storage = 64 * 1024;
constexpr size_t storage_slack = 4;

size_t clamp_count(int32_t count, size_t limit) {
  if (count <= 0) return 0;
  return std::min(static_cast<size_t>(count), limit);
}

} // namespace

TextValue TextValue::fixed_length(int32_t length, char fill) {
  TextValue text;
  text.bytes_.assign(static_cast<size_t>(std::max(length, 0)), fill);
  text.fixed_ = true;
  return text;
}

TextValue &text_assign(TextValue &destination, const TextValue &source) {
  if (&destination == &source) return destination;
  return text_assign_bytes(destination, source.view());
}

// A text of another length, or a fixed-length one.
TextValue &text_assign_resized(TextValue &destination, std::string_view source) {
  if (!destination.fixed_) {
    std::string &bytes = destination.bytes_;
    const size_t capacity = bytes.capacity();
    const size_t old_length = bytes.size();
    if (capacity > kept_storage && capacity / storage_slack > source.size()) {
      std::string(source).swap(bytes);
    } else if (source.size() < old_length) {
      // Perhaps a part of this text: its bytes are moved before the text is cut.
      short_copy(bytes.data(), source.data(), source.size());
      bytes.resize(source.size());
    } else {
      // Longer, so no part of this text: what goes past the old length is
      // appended, the rest copied over.
      bytes.append(source.substr(old_length));
      short_copy(bytes.data(), source.data(), old_length);
    }
    return destination;
  }
  // Written in place so the storage never moves.
  const size_t kept = std::min(destination.bytes_.size(), source.size());
  std::copy_n(source.data(), kept, destination.bytes_.data());
  std::fill(destination.bytes_.begin() + static_cast<std::ptrdiff_t>(kept), destination.bytes_.end(), ' ');
  return destination;
}

TextValue text_concat(const TextValue &first, const TextValue &second) {
  if (second.empty()) return TextValue(first.view());
  if (first.empty()) return TextValue(second.view());
  TextValue joined;
  joined.bytes_.reserve(first.bytes_.size() + second.bytes_.size());
  joined.bytes_.append(first.bytes_).append(second.bytes_);
  return joined;
}

TextValue &text_append(TextValue &destination, const TextValue &tail) {
  // A fixed-length text keeps its length, so what would come after its end is cut off.
  if (!destination.fixed_) destination.bytes_.append(tail.bytes_);
  return destination;
}

TextValue text_from_char_code(int32_t code) {
  if (code < 0 || code > 255) {
    runtime_error_raise(error_illegal_function_call);
    return {};
  }
  return TextValue(std::string(1, static_cast<char>(code)));
}

TextPart text_left(const TextValue &s, int32_t count) {
  return TextPart(s.view().substr(0, clamp_count(count, s.view().size())));
}

TextPart text_right(const TextValue &s, int32_t count) {
  const size_t n = clamp_count(count, s.view().size());
  return TextPart(s.view().substr(s.view().size() - n));
}

TextPart text_mid(const TextValue &s, int32_t start, int32_t length, TextMidPresence presence) {
  const int64_t size = s.length();
  int64_t first = start;
  int64_t count = size;
  if (has(presence, text_mid_length_given)) {
    count = length;
    if (first < 1) {
      count -= 1 - first;
      first = 1;
    }
    if (count < 1 || first > size) return TextPart({});
    count = std::min(count, size - first + 1);
  } else {
    first = std::max<int64_t>(first, 1);
    if (first > size) return TextPart({});
    count = size - first + 1;
  }
  return TextPart(s.view().substr(static_cast<size_t>(first - 1), static_cast<size_t>(count)));
}

TextValue text_spaces(int32_t count) { return TextValue(std::string(clamp_count(count, SIZE_MAX), ' ')); }

int32_t text_find(int32_t start, const TextValue &searched, const TextValue &sought, TextFindPresence presence) {
  int64_t from = has(presence, text_find_start_given) ? start : 1;
  if (searched.empty()) return 0;
  if (from < 1) {
    from = 1;
    if (sought.empty()) return 0;
  }
  if (from > searched.length()) return 0;
  if (sought.empty()) return static_cast<int32_t>(from);
  if (from - 1 + sought.length() > searched.length()) return 0;
  const size_t at = searched.view().find(sought.view(), static_cast<size_t>(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

TextValue text_from_int16(int32_t value) { return TextValue(Int16Text(value).view()); }
