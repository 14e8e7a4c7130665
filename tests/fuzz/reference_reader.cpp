// The item readers byte by byte, as the model for the differential fuzz target.

#include "fuzz/reference_reader.h"

#include "platform/files/files.h"
#include "platform/runtime/errors.h"
#include "platform/text/number.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

using StopBytes = std::array<bool, 256>;

// The bytes that end a run of an item; a Ctrl-Z always does, as the end of the file.
constexpr StopBytes stop_bytes(std::string_view bytes) {
  StopBytes stops{};
  for (const char b : bytes) stops[static_cast<unsigned char>(b)] = true;
  stops[InputFile::ctrl_z] = true;
  return stops;
}

constexpr StopBytes unquoted_stops = stop_bytes(",\r\n");
constexpr StopBytes quoted_stops = stop_bytes("\"");

// More significant mantissa digits than a number item may have.
constexpr size_t mantissa_digit_limit = 256;

bool is_separator(int byte) { return byte == ',' || byte == '\r' || byte == '\n'; }

// The bytes of an item run and the byte after them, as `peek` gives it.
struct Run {
  std::string_view bytes;
  int stop;
};

// Takes the bytes up to the next stop byte. A run that lies whole in the
// buffer is a view of it, valid until the file is read again; a longer one
// is gathered into `gathered`, or dropped when that is null.
Run take_until(InputFile &file, const StopBytes &stops, std::string *gathered) {
  for (;;) {
    const unsigned char *begin = file.run_begin();
    const unsigned char *end = file.run_end();
    const unsigned char *stop = begin;
    while (stop != end && !stops[*stop]) ++stop;
    const std::string_view bytes(reinterpret_cast<const char *>(begin), static_cast<size_t>(stop - begin));
    file.take_run(bytes.size());
    if (stop != end && (gathered == nullptr || gathered->empty())) return {bytes, file.peek()};
    if (gathered != nullptr) {
      if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - gathered->size())
        runtime_error_raise(error_out_of_memory);
      gathered->append(bytes);
    }
    const int next = file.peek();
    if (next < 0 || stops[static_cast<unsigned char>(next)]) return {gathered ? *gathered : std::string_view(), next};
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

// 2 to the power `n`, for 0 <= n <= 64.
long double power_of_two(int n) {
  return n < 64 ? static_cast<long double>(uint64_t{1} << n) : 18446744073709551616.0L;
}

// The value as the variable of the type takes it: integers to the nearest, a
// tie to the even one. False when it does not fit.
bool fit_to_type(long double value, int32_t type_code, long double &fitted) {
  const int width = type_code & 0x1ff;
  if (type_code & number_type_floating) {
    const long double largest = width == 32 ? FLT_MAX : width == 64 ? DBL_MAX : LDBL_MAX;
    fitted = value;
    return std::fabs(value) <= largest;
  }
  // No integer type is wider than 64 bits.
  const int bits = std::clamp(width, 1, 64);
  const bool is_unsigned = (type_code & number_type_unsigned) != 0;
  const long double low = is_unsigned ? 0 : -power_of_two(bits - 1);
  const long double high = is_unsigned ? power_of_two(bits) - 1 : power_of_two(bits - 1) - 1;
  // The default rounding mode takes a tie to the even neighbour.
  fitted = std::rint(value);
  return fitted >= low && fitted <= high;
}

} // namespace

void reference_input_text(InputFile &input, TextValue &variable) {
  InputFile *file = &input;
  file->start_item();

  int byte = file->peek();
  while (byte == ' ' || byte == '\t') {
    file->take();
    byte = file->peek();
  }
  if (byte == InputFile::read_failed) return;
  if (byte == InputFile::end_of_data) {
    text_assign(variable, TextValue());
    return runtime_error_raise(error_input_past_end);
  }

  std::string gathered;
  Run run;
  TextValue item;
  if (byte == '"') {
    file->take();
    run = take_until(*file, quoted_stops, &gathered);
    item = TextValue(run.bytes);
    // What follows the closing quote up to the separator is dropped.
    if (run.stop == '"') {
      file->take();
      run = take_until(*file, unquoted_stops, nullptr);
    }
  } else {
    run = take_until(*file, unquoted_stops, &gathered);
    item = TextValue(without_trailing_blanks(run.bytes));
  }
  if (run.stop == InputFile::read_failed || !take_separator(*file, run.stop)) return;
  text_assign(variable, item);
}

long double reference_input_number(InputFile &input, int32_t type_code) {
  InputFile *file = &input;
  file->start_item();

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

  long double value = 0;
  if (scanner.radix_overflow() || scanner.exponent_overflow() || scanner.mantissa_digits() > mantissa_digit_limit ||
      !fit_to_type(scanner.value(), type_code, value)) {
    runtime_error_raise(error_overflow);
    return 0;
  }
  return value;
}
