#pragma once

#include "platform/files/detail/input_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The scans of a file's buffer behind the item readers (files.h): where an
// item that lies whole in the buffer begins and ends, found from bit masks of
// the bytes where it starts. What they do not find is read byte by byte
// (file_items.cpp). Apart in a namespace of their own, as the readers' helpers.

namespace file_items {

inline bool is_separator(int byte) { return byte == ',' || byte == '\r' || byte == '\n'; }

// An unquoted item ends at a comma, CR or LF, and at a Ctrl-Z as the end of
// the file. Loads up to 15 bytes past `end`, which the file's scan padding
// keeps readable.
inline const unsigned char *unquoted_end(const unsigned char *p, const unsigned char *end) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrl_z = _mm_set1_epi8(static_cast<char>(InputFile::ctrl_z));
  for (; p < end; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, ctrl_z)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return std::min(p + __builtin_ctz(mask), end);
  }
  return end;
#else
  while (p != end && !is_separator(*p) && *p != InputFile::ctrl_z) ++p;
  return p;
#endif
}

inline std::string_view without_trailing_blanks(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\t')) bytes.remove_suffix(1);
  return bytes;
}

// Past the separator at `stop`, with the second byte of a line-end pair, when
// all of it lies in the buffer and no Ctrl-Z follows it; else null, for the
// byte-by-byte path, which reads on and meets that Ctrl-Z as the end.
inline const unsigned char *past_separator(const unsigned char *stop, const unsigned char *end) {
  if (*stop == ',') return stop + 1;
  const unsigned char *next = stop + 1;
  if (next == end || *next == InputFile::ctrl_z) return nullptr;
  return *next == (*stop == '\r' ? '\n' : '\r') ? next + 1 : next;
}

// A text item that lies whole in the buffer: the item's bytes (without the
// blanks and tabs at its ends), and the byte after its separator; null `next`
// when the item is not of that kind.
struct BufferedItem {
  std::string_view bytes;
  const unsigned char *next = nullptr;
};

// The item at `begin` when it ends in the buffer, found byte by byte up to its end.
inline BufferedItem buffered_text_item_scan(const unsigned char *begin, const unsigned char *end) {
  while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
  if (begin == end || *begin == '"') return {};
  const unsigned char *stop = unquoted_end(begin, end);
  if (stop == end || *stop == InputFile::ctrl_z) return {};
  const unsigned char *next = past_separator(stop, end);
  if (next == nullptr) return {};
  const std::string_view bytes(reinterpret_cast<const char *>(begin), static_cast<size_t>(stop - begin));
  return {without_trailing_blanks(bytes), next};
}

#if defined(__SSE2__)
// The bytes of `bytes` equal to `byte`, one bit each.
inline unsigned bytes_equal(__m128i bytes, unsigned char byte) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(byte)))));
}
#endif

// Inlined in each reader, so that one that keeps no bytes does not work them out.
[[gnu::always_inline]] inline BufferedItem buffered_text_item(const InputFile &file) {
  const unsigned char *begin = file.run_begin();
  const unsigned char *end = file.run_end();
#if defined(__SSE2__)
  // Most items, with the blanks around them and their separator, lie in the
  // 16 bytes from `begin`: their bounds come from bit masks of those bytes.
  const auto available = static_cast<size_t>(end - begin);
  const unsigned in_buffer = available >= 16 ? 0xffffu : (1u << available) - 1;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin));
  const auto equal = [&](unsigned char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(byte))); };
  const unsigned ends =
      static_cast<unsigned>(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(equal(','), equal('\r')), _mm_or_si128(equal('\n'), equal(InputFile::ctrl_z))))) &
      in_buffer;
  if (ends == 0) return in_buffer == 0xffffu ? buffered_text_item_scan(begin, end) : BufferedItem{};
  const auto at = static_cast<unsigned>(__builtin_ctz(ends));
  const unsigned char stop = begin[at];
  // Most items begin with a byte that is no blank, tab or quote and end
  // with one that is no blank or tab: the item is the bytes before its end.
  const auto blank = [](unsigned char byte) { return byte == ' ' || byte == '\t'; };
  if (at != 0 && !blank(begin[0]) && begin[0] != '"' && !blank(begin[at - 1]) && stop != InputFile::ctrl_z) {
    const unsigned char *next = stop == ',' ? begin + at + 1 : past_separator(begin + at, end);
    if (next == nullptr) return {};
    return {std::string_view(reinterpret_cast<const char *>(begin), at), next};
  }
  const unsigned commas = bytes_equal(bytes, ',');
  const unsigned ctrl_z = bytes_equal(bytes, InputFile::ctrl_z);
  const unsigned blanks = bytes_equal(bytes, ' ') | bytes_equal(bytes, '\t');
  const auto first = static_cast<unsigned>(__builtin_ctz(~blanks)); // at most `at`: an end is no blank
  if (((bytes_equal(bytes, '"') >> first) & 1) != 0 || ((ctrl_z >> at) & 1) != 0) return {};
  const unsigned char *next = ((commas >> at) & 1) != 0 ? begin + at + 1 : past_separator(begin + at, end);
  if (next == nullptr) return {};
  // The item runs to its last byte that is no blank.
  const unsigned kept = ~blanks & ((1u << at) - 1) & ~((1u << first) - 1);
  const unsigned length = kept == 0 ? 0 : 32 - static_cast<unsigned>(__builtin_clz(kept)) - first;
  return {std::string_view(reinterpret_cast<const char *>(begin + first), length), next};
#else
  return buffered_text_item_scan(begin, end);
#endif
}

// The most digits of a number item read straight from the buffer: any such
// whole number is exact in 64 bits.
inline constexpr size_t direct_digit_limit = 18;

// A number item of an optional sign and decimal digits that lies whole in
// the buffer, right before its separator: its value and the byte after the
// separator; null `next` when the item is not of that form.
struct BufferedNumber {
  int64_t value = 0;
  const unsigned char *next = nullptr;
};

inline BufferedNumber buffered_number_item(const InputFile &file) {
  const unsigned char *p = file.run_begin();
  const unsigned char *end = file.run_end();
  while (p != end && *p == ' ') ++p;
  if (p == end) return {};
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const unsigned char *digits = p;
  int64_t value = 0;
  while (p != end && *p >= '0' && *p <= '9' && static_cast<size_t>(p - digits) < direct_digit_limit)
    value = value * 10 + (*p++ - '0');
  if (p == digits || p == end || !is_separator(*p)) return {};
  const unsigned char *next = past_separator(p, end);
  if (next == nullptr) return {};
  return {negative ? -value : value, next};
}

} // namespace file_items
