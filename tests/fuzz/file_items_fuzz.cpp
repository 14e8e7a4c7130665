// Arbitrary bytes read as a file of text and number items: nothing may
// crash, hang or read outside the file.
//
// The first input byte is the plan: its bits choose, read by read, the text
// reader (1) or the number reader (0), and its top bit puts the rest behind
// nearly a buffer's worth of blanks, so that items cross the buffer's edge.

#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t padding = 64 * 1024 - 7;

class Harness {
public:
  Harness() : layer_(std::make_unique<HeadlessBackend>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/items";
    layer_install(&layer_);
  }
  ~Harness() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes the file; gives its size.
  size_t write(const uint8_t *data, size_t size, bool padded) {
    std::string bytes(padded ? padding : 0, ' ');
    bytes.append(reinterpret_cast<const char *>(data), size);
    const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
    ::close(descriptor);
    return bytes.size();
  }
  const std::string &path() const { return path_; }
  void clear_error() {
    layer_.words.pending_error = 0;
    layer_.words.event_flag = 0;
  }

private:
  Layer layer_;
  std::string folder_;
  std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  const uint8_t plan = data[0];
  const size_t file_size = harness.write(data + 1, size - 1, (plan & 0x80) != 0);

  file_open(harness.path(), file_mode_input, 0, 0, 1, 0, 0);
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
    harness.clear_error();
  }
  file_close(1, file_number_given);
  return 0;
}
