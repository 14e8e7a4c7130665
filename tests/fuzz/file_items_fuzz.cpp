// Arbitrary bytes read as a file of text and number items: nothing may
// crash, hang or read outside the file.
//
// The first input byte is the plan: its bits choose, read by read, the text
// reader (1) or the number reader (0), and its top bit puts the rest behind
// nearly a buffer's worth of blanks, so that items cross the buffer's edge.

#include "fuzz/fuzz_file.h"
#include "platform/files/files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t padding = 64 * 1024 - 7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static FuzzFile harness;
  if (size == 0) return 0;
  const uint8_t plan = data[0];
  std::string bytes((plan & 0x80) != 0 ? padding : 0, ' ');
  bytes.append(reinterpret_cast<const char *>(data + 1), size - 1);
  const size_t file_size = harness.write(bytes);

  file_open(harness.path(), file_mode_input, 0, 0, 1, 0, {});
  if (layer().words.pending_error != 0) std::abort();
  // Every read that does not meet the end takes at least one byte.
  for (size_t reads = 0; file_at_end(1) != truth_true; ++reads) {
    if (reads > file_size) std::abort();
    if ((plan >> (reads % 7)) & 1) {
      TextValue item;
      file_input_text(1, item);
      if (static_cast<size_t>(item.length()) > file_size) std::abort();
    } else {
      const long double value = file_input_number(1, number_type_int16);
      if (!(value >= -32768 && value <= 32767) || value != static_cast<int16_t>(value)) std::abort();
    }
    harness.take_error();
  }
  file_close(1, file_number_given);
  return 0;
}
