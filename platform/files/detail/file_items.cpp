// The item readers of files open for input: text items, read or passed
// over, and number items. An item that lies whole in the buffer is found
// with a vector scan and read straight from there; the byte-by-byte path
// takes every other (an item that crosses the buffer's end, a quoted one, a
// Ctrl-Z, a number in another form).

#include "platform/files/files.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"
#include "platform/text/number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace file_items;

// More significant mantissa digits than a number item may have.
constexpr size_t mantissa_digit_limit = 256;

// Where a run of an item ends: the first byte of [p, end) that ends it, or `end`.
using RunEnd = const unsigned char *(*)(const unsigned char *p, const unsigned char *end);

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

// The file found for a read, or null when it was not open, after raising the error.
InputFile *file_to_read(InputFile *file) {
  if (file == nullptr) {
    runtime_error_raise(error_bad_file_number);
    return nullptr;
  }
  file->start_item();
  return file;
}

} // namespace

void file_input_text_unbuffered(InputFile *file, TextValue &variable) {
  if (file_to_read(file) != nullptr) read_text_item(*file, &variable);
}

void file_input_skip_unbuffered(InputFile *file) {
  if (file_to_read(file) != nullptr) read_text_item(*file, nullptr);
}

long double file_input_number_unbuffered(InputFile *file, int32_t type_code) {
  if (file_to_read(file) == nullptr) return 0;

  long double value = 0;
  const BufferedNumber direct = buffered_number_item(*file);
  if (direct.next != nullptr) {
    file->take_run(static_cast<size_t>(direct.next - file->run_begin()));
    if (fit_to_type(static_cast<long double>(direct.value), type_code, value)) return value;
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
