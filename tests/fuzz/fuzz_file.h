#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/runtime/detail/layer.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// A fuzz target's file, rewritten for every input, in a folder of its own,
// and the headless layer that reads it.
class FuzzFile {
public:
  FuzzFile() : layer_(std::make_unique<HeadlessBackend>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/items";
    layer_install(&layer_);
  }
  ~FuzzFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes the file; gives its size.
  size_t write(const std::string &bytes) {
    const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
    ::close(descriptor);
    return bytes.size();
  }
  const std::string &path() const { return path_; }
  Layer &layer() { return layer_; }
  // The error the last read raised; cleared, so that the next read runs.
  int32_t take_error() {
    const int32_t number = layer_.words.pending_error;
    layer_.words.pending_error = 0;
    layer_.words.event_flag = 0;
    return number;
  }

private:
  Layer layer_;
  std::string folder_;
  std::string path_;
};
