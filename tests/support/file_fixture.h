#pragma once

#include "platform/files/files.h"
#include "support/fresh_layer.h"
#include "support/temp_folder.h"

#include <string>

// A fresh layer, a folder for the test's files, and short forms of the file
// operations on one file number.
class FileFixture : public FreshLayer {
protected:
  void open(const std::string &name, int32_t number = 1) { file_open(name, file_mode_input, 0, 0, number, 0, {}); }
  // Writes `bytes` as the file "f" and opens it as file number 1.
  void open_bytes(std::string_view bytes) { open(folder.write("f", bytes)); }

  std::string text(int32_t number = 1) {
    TextValue item = "unchanged";
    file_input_text(number, item);
    return std::string(item.view());
  }
  long double number(int32_t type_code = number_type_int16, int32_t file = 1) {
    return file_input_number(file, type_code);
  }
  bool at_end(int32_t number = 1) { return file_at_end(number) == truth_true; }

  // The pending error, which is cleared so the next operation runs.
  int32_t error() {
    const int32_t number = words().pending_error;
    words().pending_error = 0;
    words().event_flag = 0;
    return number;
  }

  TempFolder folder;
};
