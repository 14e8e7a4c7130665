#include "platform/system/detail/exec_field_codes.h"

namespace {

bool file_code(char code) { return code == 'f' || code == 'F' || code == 'u' || code == 'U'; }

} // namespace

bool exec_file_codes_unquoted(std::string_view exec) {
  // GIO finds its field codes before any quoting counts, so a code is one
  // wherever it stands, even after a backslash; the quotes are those of the
  // shell-like splitting that follows.
  char quote = 0;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '%' && i + 1 < exec.size()) {
      if (file_code(exec[i + 1]) && (quote != 0 || (i > 0 && exec[i - 1] == '\\'))) return false;
      ++i;
    } else if (quote == '\'') {
      if (c == '\'') quote = 0;
    } else if (c == '\\') {
      // Escapes the byte after it, unless that starts a field code.
      if (i + 1 < exec.size() && exec[i + 1] != '%') ++i;
    } else if (c == '"') {
      quote = quote == '"' ? 0 : '"';
    } else if (c == '\'' && quote == 0) {
      quote = '\'';
    }
  }
  return true;
}
