#pragma once

#include "platform/files/detail/input_file.h"

#include <cstdint>
#include <string>
#include <string_view>

// File names as the program gives them: "\" separates folders as "/" does,
// and upper and lower case are one where the name is not found as written.

std::string file_name_path(std::string_view name);

struct FileLookup {
  std::string path;
  // error_path_not_found when a folder on the path is missing,
  // error_file_not_found when the file is.
  int32_t error = 0;
};

// The path as it stands on disk, each part that is not found as written
// matched without regard to case in its folder. Of several matches the first
// in byte order is taken, so the choice does not depend on the folder's order.
FileLookup file_name_match_case(const std::string &path);

// Opens a regular file for reading, sharing it with programs that write it.
// Anything else under the name (a folder, a FIFO, a socket, a device) is
// left unopened and gives error_file_access.
OpenedFile file_open_for_reading(std::string_view name);
