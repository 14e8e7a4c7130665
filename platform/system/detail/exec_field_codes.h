#pragma once

#include <string_view>

// What GIO does with the file's field codes (%f %F %u %U) of a desktop
// file's Exec line: it pastes the path, quoted for a shell, where the code
// stands, and then splits the line into arguments as a shell would. That
// gives the program the path unchanged as one argument only where the code
// stands outside quotes. Inside quotes the quoted path becomes part of a
// longer text: a program given it directly sees the quote marks, and a
// shell that reads it, as `sh -c 'editor %f'` or `sh -c "editor \"%f\""`
// have one do, runs what the path holds.

// Whether every file field code of the line stands outside quotes and after
// no backslash, so that GIO may start it with any path.
bool exec_file_codes_unquoted(std::string_view exec);
