#include "minimal_parse.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MINIMAL_PARSE_X86 1
#endif

namespace {

constexpr size_t block_size = size_t{1} << 20;

// Chart geometry: the left edge of the plot and its zero line.
constexpr int32_t plot_x0 = 32;
constexpr int32_t plot_y0 = 345;

// The separators among the 64 bytes at `p`, one bit a byte: commas, CRs and LFs.
struct Masks {
  uint64_t separators;
  uint64_t cr;
  uint64_t lf;
};

struct PortableMasks {
  static Masks of(const unsigned char *p) {
    Masks m{0, 0, 0};
    for (unsigned i = 0; i < 64; ++i) {
      m.cr |= uint64_t{p[i] == '\r'} << i;
      m.lf |= uint64_t{p[i] == '\n'} << i;
      m.separators |= uint64_t{p[i] == ','} << i;
    }
    m.separators |= m.cr | m.lf;
    return m;
  }
};

#ifdef MINIMAL_PARSE_X86
struct Avx2Masks {
  __attribute__((target("avx2"))) static uint64_t equal(__m256i lo, __m256i hi, char byte) {
    const __m256i b = _mm256_set1_epi8(byte);
    const auto l = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, b)));
    const auto h = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, b)));
    return uint64_t{l} | (uint64_t{h} << 32);
  }
  __attribute__((target("avx2"))) static Masks of(const unsigned char *p) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
    Masks m{equal(lo, hi, ','), equal(lo, hi, '\r'), equal(lo, hi, '\n')};
    m.separators |= m.cr | m.lf;
    return m;
  }
};
#endif

// Optional sign and decimal digits, as the log writes its SNR.
int32_t parse_snr(const unsigned char *p, const unsigned char *end) {
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int32_t value = 0;
  while (p != end && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
  return negative ? -value : value;
}

int32_t two_digits(const unsigned char *p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Rounds numerator / denominator (denominator > 0) to the nearest integer, a tie to the even one.
int32_t round_half_even(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  if (remainder < 0) {
    --quotient;
    remainder += denominator;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0)) ++quotient;
  return static_cast<int32_t>(quotient);
}

// The items of the log, block by block.
struct Parse {
  int64_t records = 0;
  uint64_t checksum = 0;
  int item = -1; // the item of the record being read, 0 to 5; -1 for the log's first item
  int32_t hours_minutes = 0;
  bool after_cr = false; // the last separator was a CR, so an LF right after it pairs with it
  bool after_lf = false; // ... or an LF, so a CR right after it pairs with it

  // One whole item, separator not included.
  void item_done(const unsigned char *begin, const unsigned char *end) {
    const int current = item;
    item = item == 5 ? 0 : item + 1;
    if (current == 2 && end - begin >= 5) {
      hours_minutes = two_digits(begin) * 60 + two_digits(begin + 3);
    } else if (current == 4) {
      const int32_t snr = parse_snr(begin, end);
      // 24 pixels an hour is 2 every five minutes; 6.4 pixels a dB, 0 dB 194 up.
      const int32_t x = plot_x0 + round_half_even(int64_t{hours_minutes} * 2, 5);
      const int32_t y = plot_y0 - round_half_even(int64_t{snr} * 32 + 194 * 5, 5);
      checksum = checksum * 31 + static_cast<uint32_t>(x) * 1024u + static_cast<uint32_t>(y);
      ++records;
    }
  }

  // Takes every item that ends in data[0, size), whose first `kept` bytes
  // hold no separator; gives where the unfinished item begins. The 64 bytes
  // after `size` must be readable and hold no separator.
  template <typename M>
  __attribute__((always_inline)) inline size_t scan(const unsigned char *data, size_t size, size_t kept) {
    size_t item_start = 0;
    for (size_t chunk = kept & ~size_t{63}; chunk < size; chunk += 64) {
      const Masks m = M::of(data + chunk);
      for (uint64_t separators = m.separators; separators != 0; separators &= separators - 1) {
        const unsigned bit = static_cast<unsigned>(__builtin_ctzll(separators));
        const size_t at = chunk + bit;
        const bool cr = (m.cr >> bit) & 1;
        const bool lf = (m.lf >> bit) & 1;
        // The second byte of a CR LF or LF CR pair ends no item.
        if (at == item_start && ((lf && after_cr) || (cr && after_lf))) {
          after_cr = after_lf = false;
          item_start = at + 1;
          continue;
        }
        item_done(data + item_start, data + at);
        after_cr = cr;
        after_lf = lf;
        item_start = at + 1;
      }
    }
    return item_start;
  }
};

__attribute__((flatten)) size_t scan_portable(Parse &parse, const unsigned char *data, size_t size, size_t kept) {
  return parse.scan<PortableMasks>(data, size, kept);
}

#ifdef MINIMAL_PARSE_X86
__attribute__((target("avx2"), flatten)) size_t scan_avx2(Parse &parse, const unsigned char *data, size_t size,
                                                          size_t kept) {
  return parse.scan<Avx2Masks>(data, size, kept);
}
#endif

using ScanFunction = size_t (*)(Parse &, const unsigned char *, size_t, size_t);

ScanFunction pick_scan() {
#ifdef MINIMAL_PARSE_X86
  if (__builtin_cpu_supports("avx2")) return scan_avx2;
#endif
  return scan_portable;
}

} // namespace

MinimalParse minimal_parse(const char *path) {
  MinimalParse result;
  const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    result.failure = std::strerror(errno);
    return result;
  }
  const ScanFunction scan = pick_scan();

  // An item cut by the end of a block is moved to the front before the next read.
  const size_t capacity = 2 * block_size + 64;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity]);
  Parse parse;
  size_t kept = 0; // bytes of an unfinished item at the front
  for (;;) {
    if (kept > block_size) {
      result.failure = "an item longer than a block";
      break;
    }
    const ssize_t got = ::read(descriptor, buffer.get() + kept, block_size);
    if (got < 0) {
      result.failure = std::strerror(errno);
      break;
    }
    const size_t size = kept + static_cast<size_t>(got);
    if (got == 0) {
      if (kept != 0) parse.item_done(buffer.get(), buffer.get() + kept);
      break;
    }
    std::memset(buffer.get() + size, 0, 64);
    const size_t item_start = scan(parse, buffer.get(), size, kept);
    kept = size - item_start;
    std::memmove(buffer.get(), buffer.get() + item_start, kept);
  }
  ::close(descriptor);
  result.records = parse.records;
  result.checksum = parse.checksum;
  return result;
}
