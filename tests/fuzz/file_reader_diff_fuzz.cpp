// The item readers against the reference model of tests/fuzz/reference_reader.h,
// which reads byte by byte as they did before they scanned their buffer:
// over arbitrary bytes and buffer sizes, every read must give the same item
// or value, the same error, the same position in the file and the same
// answer to the end-of-file test.
//
// The first three input bytes are the plan: the first chooses, read by read,
// a text read, a read past an item or a number read; the second the buffer's
// size (1 to 64 bytes, or the usual size behind nearly a buffer's worth of
// blanks); the third the numbers' type. The rest is the file.

#include "fuzz/fuzz_file.h"
#include "fuzz/reference_reader.h"
#include "platform/files/files.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t plan_bytes = 3;

constexpr std::array<int32_t, 4> number_types = {number_type_int16, number_type_unsigned | 8, 64,
                                                 number_type_floating | 64};

// What one read gave, and where it left the file.
struct Outcome {
  std::string text;
  long double value = 0;
  int32_t error = 0;
  int64_t position = 0;
  bool at_end = false;
};

bool same(const Outcome &a, const Outcome &b) {
  return a.text == b.text && a.value == b.value && std::signbit(a.value) == std::signbit(b.value) &&
         a.error == b.error && a.position == b.position && a.at_end == b.at_end;
}

[[noreturn]] void differ(size_t read, int kind, const Outcome &reader, const Outcome &model) {
  std::fprintf(stderr,
               "read %zu (kind %d) differs:\n  reader: \"%s\" %Lg error %d at %lld end %d\n"
               "  model:  \"%s\" %Lg error %d at %lld end %d\n",
               read, kind, reader.text.c_str(), reader.value, reader.error, static_cast<long long>(reader.position),
               reader.at_end, model.text.c_str(), model.value, model.error, static_cast<long long>(model.position),
               model.at_end);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static FuzzFile harness;
  if (size < plan_bytes) return 0;
  const uint8_t kinds = data[0];
  const bool padded = (data[1] & 0x40) != 0;
  const int32_t type_code = number_types[data[2] % number_types.size()];
  std::string bytes(padded ? InputFile::default_buffer_size - 7 : 0, ' ');
  bytes.append(reinterpret_cast<const char *>(data + plan_bytes), size - plan_bytes);
  const size_t file_size = harness.write(bytes);

  Layer &l = harness.layer();
  l.files.buffer_size = padded ? InputFile::default_buffer_size : static_cast<size_t>(data[1] & 0x3f) + 1;
  file_open(harness.path(), file_mode_input, 0, 0, 1, 0, {});
  file_open(harness.path(), file_mode_input, 0, 0, 2, 0, {});
  if (harness.take_error() != 0) std::abort();
  InputFile &reader_file = *l.files.find(1);
  InputFile &model_file = *l.files.find(2);

  for (size_t read = 0;; ++read) {
    Outcome reader;
    Outcome model;
    reader.at_end = file_at_end(1) == truth_true;
    model.at_end = file_at_end(2) == truth_true;
    if (reader.at_end != model.at_end) differ(read, -1, reader, model);
    if (reader.at_end) break;
    // Every read that does not meet the end takes at least one byte.
    if (read > file_size) std::abort();

    // 0: a number, 1: a text, 2: a read past an item, 3: a text.
    const int kind = (kinds >> (2 * (read % 4))) & 3;
    TextValue reader_text = "prior";
    TextValue model_text = "prior";
    if (kind == 0) {
      reader.value = file_input_number(1, type_code);
      reader.error = harness.take_error();
      model.value = reference_input_number(model_file, type_code);
      model.error = harness.take_error();
    } else if (kind == 2) {
      file_input_skip(1);
      reader.error = harness.take_error();
      reference_input_text(model_file, model_text);
      model.error = harness.take_error();
      model_text = reader_text;
    } else {
      file_input_text(1, reader_text);
      reader.error = harness.take_error();
      reference_input_text(model_file, model_text);
      model.error = harness.take_error();
    }
    reader.text = reader_text.view();
    model.text = model_text.view();
    reader.position = reader_file.position();
    model.position = model_file.position();
    reader.at_end = file_at_end(1) == truth_true;
    model.at_end = file_at_end(2) == truth_true;
    if (!same(reader, model)) differ(read, kind, reader, model);
  }
  file_close(0, {});
  return 0;
}
