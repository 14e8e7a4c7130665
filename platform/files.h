#pragma once

#include "platform/input_file.h"
#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <vector>

// Sequential input files under file numbers.

// The table of open files, by file number. Files close when it goes.
struct FileTable {
  // Few files are open at a time, so a short list searched in order.
  std::vector<std::unique_ptr<InputFile>> open;
  // The read buffer of each file opened; tests make it small so that items cross its edge.
  size_t buffer_size = InputFile::default_buffer_size;

  InputFile *find(int32_t number) const {
    for (const std::unique_ptr<InputFile> &file : open)
      if (file->number() == number) return file.get();
    return nullptr;
  }
  void close(int32_t number);
  void close_all() { open.clear(); }
};

inline constexpr int32_t file_mode_input = 3;
inline constexpr int32_t file_record_length_given = 1;
void file_open(const TextValue &name, int32_t mode, int32_t access, int32_t lock, int32_t number, int64_t record_length,
               int32_t presence);

void file_input_text(int32_t number, TextValue &variable);

// Reads past the next text item as file_input_text would read it, with the
// same errors and to the same place, but keeps none of its bytes, so that an
// item of any length costs no memory. Unlike the other reads it also runs
// while an error is pending: the caller decides whether the item is read.
void file_input_skip(int32_t number);

// Type codes: the low 9 bits give the width in bits.
inline constexpr int32_t number_type_unsigned = 1 << 28;
inline constexpr int32_t number_type_floating = 1 << 29;
inline constexpr int32_t number_type_int16 = 16;
long double file_input_number(int32_t number, int32_t type_code);

int32_t file_at_end(int32_t number);

inline constexpr int32_t file_number_given = 1;
void file_close(int32_t number, int32_t presence);
