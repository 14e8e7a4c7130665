#pragma once

#include "platform/files/detail/input_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
