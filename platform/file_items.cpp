// The item readers of files open for input: text items, read or passed
// over, and number items. An item that lies whole in the buffer is found
// with a vector scan and read straight from there; the byte-by-byte path
// takes every other (an item that crosses the buffer's end, a quoted one, a
// Ctrl-Z, a number in another form).

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/layer.h"
#include "platform/number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// More significant mantissa digits than a number item may have.
constexpr size_t mantissa_digit_limit = 256;

bool is_separator(int byte) { return byte == ',' || byte == '\r' || byte == '\n'; }

// Where a run of an item ends: the first byte of [p, end) that ends it, or `end`.
using RunEnd = const unsigned char *(*)(const unsigned char *p, const unsigned char *end);

// An unquoted item ends at a comma, CR or LF, and at a Ctrl-Z as the end of
// the file. Loads up to 15 bytes past `end`, which the file's scan padding
// keeps readable.
const unsigned char *unquoted_end(const unsigned char *p, const unsigned char *end) {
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

// A quoted item ends at its closing quote, or at a Ctrl-Z.
const unsigned char *quoted_end(const unsigned char *p, const unsigned char *end) {
  while (p != end && *p != '"' && *p != InputFile::ctrl_z) ++p;
  return p;
}

// The bytes of an item run and the byte after them, as `peek` gives it.
struct Run {
  std::string_view bytes;
  int stop;
};

// Adds a piece of an item that crosses the buffer's end.
void gather(std::string &gathered, std::string_view piece) {
  if (piece.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - gathered.size())
    runtime_error_raise(error_out_of_memory);
  gathered.append(piece);
}

// Takes the bytes up to where `run_end` says the run ends. A run that lies
// whole in the buffer is a view of it, valid until the file is read again; a
// longer one is gathered into `gathered`, or dropped when that is null.
Run take_until(InputFile &file, RunEnd run_end, std::string *gathered) {
  for (;;) {
    const unsigned char *begin = file.run_begin();
    const unsigned char *end = file.run_end();
    const unsigned char *stop = run_end(begin, end);
    const std::string_view bytes(reinterpret_cast<const char *>(begin), static_cast<size_t>(stop - begin));
    file.take_run(bytes.size());
    if (stop != end && (gathered == nullptr || gathered->empty())) return {bytes, file.peek()};
    if (gathered != nullptr) gather(*gathered, bytes);
    if (stop != end) return {*gathered, file.peek()};
    const int next = file.peek();
    if (next < 0) return {gathered != nullptr ? std::string_view(*gathered) : std::string_view(), next};
  }
}

std::string_view without_trailing_blanks(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\t')) bytes.remove_suffix(1);
  return bytes;
}

// Takes the comma or line end that ends an item (`byte`, which has been
// peeked); a CR LF or an LF CR pair is one line end. False when a read failed.
bool take_separator(InputFile &file, int byte) {
  if (!is_separator(byte)) return true;
  file.take();
  if (byte == ',') return true;
  const int pair = byte == '\r' ? '\n' : '\r';
  const int next = file.peek();
  if (next == pair) file.take();
  return next != InputFile::read_failed;
}

// Skips what is left of a number item, from `byte` on, up to and including
// its comma or line end. A blank followed by another byte ends the item at
// the blank, and that byte begins the next item. False when a read failed.
bool skip_number_rest(InputFile &file, int byte) {
  for (;;) {
    if (byte < 0) return byte == InputFile::end_of_data;
    if (is_separator(byte)) return take_separator(file, byte);
    file.take();
    const int next = file.peek();
    if (byte == ' ' && next >= 0 && next != ' ' && !is_separator(next)) return true;
    byte = next;
  }
}

// The range of an integer type, when both its ends fit 64 signed bits
// (all but the unsigned 64-bit type).
bool integer_range(int32_t type_code, int64_t &low, int64_t &high) {
  // No integer type is wider than 64 bits.
  const int bits = std::clamp(type_code & 0x1ff, 1, 64);
  if (type_code & number_type_unsigned) {
    if (bits == 64) return false;
    low = 0;
    high = static_cast<int64_t>((uint64_t{1} << bits) - 1);
    return true;
  }
  low = bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t{1} << (bits - 1));
  high = bits == 64 ? std::numeric_limits<int64_t>::max() : (int64_t{1} << (bits - 1)) - 1;
  return true;
}

// The value as the variable of the type takes it: integers to the nearest, a
// tie to the even one. False when it does not fit.
bool fit_to_type(long double value, int32_t type_code, long double &fitted) {
  if (type_code & number_type_floating) {
    const int width = type_code & 0x1ff;
    const long double largest = width == 32 ? FLT_MAX : width == 64 ? DBL_MAX : LDBL_MAX;
    fitted = value;
    return std::fabs(value) <= largest;
  }
  // The default rounding mode takes a tie to the even neighbour.
  fitted = std::rint(value);
  int64_t low = 0;
  int64_t high = 0;
  if (!integer_range(type_code, low, high)) return fitted >= 0 && fitted <= 18446744073709551615.0L;
  return fitted >= static_cast<long double>(low) && fitted <= static_cast<long double>(high);
}

// Past the separator at `stop`, with the second byte of a line-end pair, when
// all of it lies in the buffer and no Ctrl-Z follows it; else null, for the
// byte-by-byte path, which reads on and meets that Ctrl-Z as the end.
const unsigned char *past_separator(const unsigned char *stop, const unsigned char *end) {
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
BufferedItem buffered_text_item_scan(const unsigned char *begin, const unsigned char *end) {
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
unsigned bytes_equal(__m128i bytes, unsigned char byte) {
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
  const unsigned commas = bytes_equal(bytes, ',');
  const unsigned ctrl_z = bytes_equal(bytes, InputFile::ctrl_z);
  const unsigned ends = (commas | bytes_equal(bytes, '\r') | bytes_equal(bytes, '\n') | ctrl_z) & in_buffer;
  if (ends == 0) return in_buffer == 0xffffu ? buffered_text_item_scan(begin, end) : BufferedItem{};
  const auto at = static_cast<unsigned>(__builtin_ctz(ends));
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

// Reads the next text item into `variable`, or past it when that is null,
// byte by byte.
void read_text_item(InputFile &file, TextValue *variable) {
  int byte = file.peek();
  while (byte == ' ' || byte == '\t') {
    file.take();
    byte = file.peek();
  }
  if (byte == InputFile::read_failed) return;
  if (byte == InputFile::end_of_data) {
    if (variable != nullptr) text_assign(*variable, TextValue());
    return runtime_error_raise(error_input_past_end);
  }

  // An item passed over is never gathered, so nothing grows with its length.
  std::string gathered;
  std::string *into = variable != nullptr ? &gathered : nullptr;
  Run run;
  TextValue item;
  if (byte == '"') {
    file.take();
    run = take_until(file, quoted_end, into);
    if (variable != nullptr) item = TextValue(run.bytes);
    // What follows the closing quote up to the separator is dropped.
    if (run.stop == '"') {
      file.take();
      run = take_until(file, unquoted_end, nullptr);
    }
  } else {
    run = take_until(file, unquoted_end, into);
    if (variable != nullptr) item = TextValue(without_trailing_blanks(run.bytes));
  }
  if (run.stop == InputFile::read_failed || !take_separator(file, run.stop)) return;
  if (variable != nullptr) text_assign(*variable, item);
}

// The most digits of a number item read straight from the buffer: any such
// whole number is exact in 64 bits.
constexpr size_t direct_digit_limit = 18;

// A number item of an optional sign and decimal digits that lies whole in
// the buffer, right before its separator: its value and the byte after the
// separator; null `next` when the item is not of that form.
struct BufferedNumber {
  int64_t value = 0;
  const unsigned char *next = nullptr;
};

BufferedNumber buffered_number_item(const InputFile &file) {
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

// The file under `number` for a read, or null when it is not open (after
// raising the error).
InputFile *file_to_read(const Layer &l, int32_t number) {
  InputFile *file = l.files.find(number);
  if (file == nullptr) {
    runtime_error_raise(error_bad_file_number);
    return nullptr;
  }
  file->start_item();
  return file;
}

} // namespace

void file_input_text(int32_t number, TextValue &variable) {
  if (error_pending() || number < 0) return;
  const Layer &l = layer();
  InputFile *file = file_to_read(l, number);
  if (file == nullptr) return;
  const BufferedItem item = buffered_text_item(*file);
  if (item.next == nullptr) return read_text_item(*file, &variable);
  text_assign_bytes(variable, item.bytes);
  file->take_run(static_cast<size_t>(item.next - file->run_begin()));
}

void file_input_skip(int32_t number) {
  if (number < 0) return;
  InputFile *file = file_to_read(layer(), number);
  if (file == nullptr) return;
  const BufferedItem item = buffered_text_item(*file);
  if (item.next == nullptr) return read_text_item(*file, nullptr);
  file->take_run(static_cast<size_t>(item.next - file->run_begin()));
}

long double file_input_number(int32_t number, int32_t type_code) {
  if (error_pending()) return 0;
  const Layer &l = layer();
  InputFile *file = file_to_read(l, number);
  if (file == nullptr) return 0;

  long double value = 0;
  const BufferedNumber direct = buffered_number_item(*file);
  if (direct.next != nullptr) {
    file->take_run(static_cast<size_t>(direct.next - file->run_begin()));
    int64_t low = 0;
    int64_t high = 0;
    const bool whole_type = (type_code & number_type_floating) == 0 && integer_range(type_code, low, high);
    if (whole_type ? direct.value >= low && direct.value <= high
                   : fit_to_type(static_cast<long double>(direct.value), type_code, value))
      return static_cast<long double>(direct.value);
    runtime_error_raise(error_overflow);
    return 0;
  }

  int byte = file->peek();
  while (byte == ' ') {
    file->take();
    byte = file->peek();
  }
  if (byte == InputFile::read_failed) return 0;
  if (byte == InputFile::end_of_data) {
    runtime_error_raise(error_input_past_end);
    return 0;
  }

  NumberScanner scanner;
  while (byte >= 0 && scanner.take(static_cast<unsigned char>(byte))) {
    file->take();
    byte = file->peek();
  }
  if (!skip_number_rest(*file, byte)) return 0;

  if (scanner.radix_overflow() || scanner.exponent_overflow() || scanner.mantissa_digits() > mantissa_digit_limit ||
      !fit_to_type(scanner.value(), type_code, value)) {
    runtime_error_raise(error_overflow);
    return 0;
  }
  return value;
}
