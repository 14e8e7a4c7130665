#pragma once

#include "platform/files/detail/file_items.h"
#include "platform/files/detail/file_table.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/presence.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Sequential input files under file numbers. An item that lies whole in the
// file's buffer, as most do, is read inline; the others (a file not open, an
// item that crosses the buffer's end, a quoted one, a Ctrl-Z, a number of
// another form) byte by byte, in file_items.cpp.

inline constexpr int32_t file_mode_input = 3;
PRESENCE_MASK(FileOpenPresence, file_record_length_given = 1);
void file_open(const TextValue &name, int32_t mode, int32_t access, int32_t lock, int32_t number, int64_t record_length,
               FileOpenPresence presence);

// The reads byte by byte, of the file found for a read (null: not open).
void file_input_text_unbuffered(InputFile *file, TextValue &variable);
void file_input_skip_unbuffered(InputFile *file);
long double file_input_number_unbuffered(InputFile *file, int32_t type_code);

[[gnu::always_inline]] inline void file_input_text(int32_t number, TextValue &variable) {
  const Layer &l = layer();
  if (error_pending(l.words) || number < 0) return;
  InputFile *file = l.files.find(number);
  if (file != nullptr) {
    file->start_item();
    const file_items::BufferedItem item = file_items::buffered_text_item(*file);
    if (item.next != nullptr) {
      text_assign_bytes(variable, item.bytes);
      file->take_run(static_cast<size_t>(item.next - file->run_begin()));
      return;
    }
  }
  file_input_text_unbuffered(file, variable);
}

// Reads past the next text item as file_input_text would read it, with the
// same errors and to the same place, but keeps none of its bytes, so that an
// item of any length costs no memory. Unlike the other reads it also runs
// while an error is pending: the caller decides whether the item is read.
[[gnu::always_inline]] inline void file_input_skip(int32_t number) {
  if (number < 0) return;
  InputFile *file = layer().files.find(number);
  if (file != nullptr) {
    file->start_item();
    const file_items::BufferedItem item = file_items::buffered_text_item(*file);
    if (item.next != nullptr) {
      file->take_run(static_cast<size_t>(item.next - file->run_begin()));
      return;
    }
  }
  file_input_skip_unbuffered(file);
}

// Type codes: the low 9 bits give the width in bits.
inline constexpr int32_t number_type_unsigned = 1 << 28;
inline constexpr int32_t number_type_floating = 1 << 29;
inline constexpr int32_t number_type_int16 = 16;

namespace file_items {

// The range of an integer type, when both its ends fit 64 signed bits
// (all but the unsigned 64-bit type).
inline bool integer_range(int32_t type_code, int64_t &low, int64_t &high) {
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

} // namespace file_items

[[gnu::always_inline]] inline long double file_input_number(int32_t number, int32_t type_code) {
  const Layer &l = layer();
  if (error_pending(l.words)) return 0;
  InputFile *file = l.files.find(number);
  int64_t low = 0;
  int64_t high = 0;
  // Sign and digits in the buffer, for an integer type, as the SNR is.
  if (file != nullptr && (type_code & number_type_floating) == 0 && file_items::integer_range(type_code, low, high)) {
    file->start_item();
    const file_items::BufferedNumber direct = file_items::buffered_number_item(*file);
    if (direct.next != nullptr) {
      file->take_run(static_cast<size_t>(direct.next - file->run_begin()));
      if (direct.value >= low && direct.value <= high) return static_cast<long double>(direct.value);
      runtime_error_raise(error_overflow);
      return 0;
    }
  }
  return file_input_number_unbuffered(file, type_code);
}

int32_t file_at_end(int32_t number);

PRESENCE_MASK(FileClosePresence, file_number_given = 1);
void file_close(int32_t number, FileClosePresence presence);
