#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies, fills and comparisons of byte runs that are mostly short (a call
// sign, a time of day, a field of the latest spot, a row of cells). Up to 16
// bytes they take two overlapping loads or stores, up to 64 bytes two or four
// of 16 bytes, so that a run of a few bytes costs a few instructions instead
// of a library call or a string instruction, which are slow to start. Only
// the bytes of the run are read or written.

// A word of the bytes at `from`, in memory order, and the bytes of a word at `to`.
template <typename Word> Word bytes_load(const void *from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}
template <typename Word> void bytes_store(void *to, Word word) { std::memcpy(to, &word, sizeof word); }

// Sixteen bytes, moved as one.
__extension__ using Bytes16 = unsigned __int128;

// Copies `count` bytes; the two runs may overlap.
[[gnu::always_inline]] inline void short_copy(void *to, const void *from, size_t count) {
  auto *d = static_cast<unsigned char *>(to);
  const auto *s = static_cast<const unsigned char *>(from);
  if (count > 64) {
    std::memmove(d, s, count);
  } else if (count > 32) {
    const auto first = bytes_load<Bytes16>(s);
    const auto second = bytes_load<Bytes16>(s + 16);
    const auto third = bytes_load<Bytes16>(s + count - 32);
    const auto fourth = bytes_load<Bytes16>(s + count - 16);
    bytes_store(d, first);
    bytes_store(d + 16, second);
    bytes_store(d + count - 32, third);
    bytes_store(d + count - 16, fourth);
  } else if (count > 16) {
    const auto head = bytes_load<Bytes16>(s);
    const auto tail = bytes_load<Bytes16>(s + count - 16);
    bytes_store(d, head);
    bytes_store(d + count - 16, tail);
  } else if (count >= 8) {
    const auto head = bytes_load<uint64_t>(s);
    const auto tail = bytes_load<uint64_t>(s + count - 8);
    bytes_store(d, head);
    bytes_store(d + count - 8, tail);
  } else if (count >= 4) {
    const auto head = bytes_load<uint32_t>(s);
    const auto tail = bytes_load<uint32_t>(s + count - 4);
    bytes_store(d, head);
    bytes_store(d + count - 4, tail);
  } else if (count > 0) {
    const unsigned char first = s[0];
    const unsigned char middle = s[count / 2];
    const unsigned char last = s[count - 1];
    d[0] = first;
    d[count / 2] = middle;
    d[count - 1] = last;
  }
}

// Sets `count` bytes to `byte`.
[[gnu::always_inline]] inline void short_fill(void *to, unsigned char byte, size_t count) {
  auto *d = static_cast<unsigned char *>(to);
  const uint64_t bytes = 0x0101010101010101u * byte;
  if (count > 64) {
    std::memset(d, byte, count);
  } else if (count > 16) {
    const Bytes16 sixteen = Bytes16{bytes} << 64 | bytes;
    bytes_store(d, sixteen);
    bytes_store(d + count - 16, sixteen);
    if (count > 32) {
      bytes_store(d + 16, sixteen);
      bytes_store(d + count - 32, sixteen);
    }
  } else if (count >= 8) {
    bytes_store(d, bytes);
    bytes_store(d + count - 8, bytes);
  } else if (count >= 4) {
    bytes_store(d, static_cast<uint32_t>(bytes));
    bytes_store(d + count - 4, static_cast<uint32_t>(bytes));
  } else if (count > 0) {
    d[0] = byte;
    d[count / 2] = byte;
    d[count - 1] = byte;
  }
}

// Whether the `count` bytes at `a` and at `b` are the same.
[[gnu::always_inline]] inline bool short_equal(const void *a, const void *b, size_t count) {
  const auto *x = static_cast<const unsigned char *>(a);
  const auto *y = static_cast<const unsigned char *>(b);
  if (count > 16) return std::memcmp(x, y, count) == 0;
  if (count >= 8)
    return ((bytes_load<uint64_t>(x) ^ bytes_load<uint64_t>(y)) |
            (bytes_load<uint64_t>(x + count - 8) ^ bytes_load<uint64_t>(y + count - 8))) == 0;
  if (count >= 4)
    return ((bytes_load<uint32_t>(x) ^ bytes_load<uint32_t>(y)) |
            (bytes_load<uint32_t>(x + count - 4) ^ bytes_load<uint32_t>(y + count - 4))) == 0;
  if (count == 0) return true;
  return x[0] == y[0] && x[count / 2] == y[count / 2] && x[count - 1] == y[count - 1];
}
