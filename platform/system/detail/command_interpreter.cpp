/*
 * Acts on the parameters of a "cmd" call, and only on "/c COMMAND". The command's first word picks
 * the path. "start" runs the rest without waiting. "notepad" opens the named file through the
 * runner's editors. Anything else becomes an argv for the runner, waited for or started detached.
 * Names compare without regard to case.
 */
#include "platform/system/detail/command_interpreter.h"

#include "platform/files/detail/file_names.h"
#include "platform/system/detail/shell_execute.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <vector>

namespace {

// The sizes must match first, so "cmd" never matches "cmd.exe".
bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Only spaces are trimmed; tabs stay.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The desktop's editor for plain text, whatever type a desktop would guess
// from the name, else a terminal editor. Both get the full path, never read
// as an option, and are started detached.
void editor_open(const std::string &file, ProgramRunner &runner) {
  std::error_code error;
  const std::string path = std::filesystem::absolute(file, error).string();
  // This is true also for a look-up given up, so no terminal editor opens then.
  if (runner.open_in_desktop_editor(path)) return;
  const std::vector<std::string> terminal_editors[] = {{"x-terminal-emulator", "-e", "editor", path},
                                                       {"xterm", "-e", "vi", path}};
  for (const std::vector<std::string> &argv : terminal_editors)
    if (runner.start_detached(argv)) return;
}

void command_run(std::string_view command, bool wait, ProgramRunner &runner) {
  const ShellSplit split = shell_split(trim_blanks(command));
  if (split.file.empty()) return;
  // For example, "start foo a" starts foo with the argument a, detached. Every nested command
  // passes false from here on.
  if (same_name(split.file, "start")) {
    command_run(split.parameters.value_or(""), false, runner);
    return;
  }
  if (same_name(split.file, "notepad") || same_name(split.file, "notepad.exe")) {
    // The whole rest is one name, blanks included. Its quotes are dropped wherever they stand, so
    // notepad "my file.txt" opens my file.txt.
    std::string name(trim_blanks(split.parameters.value_or("")));
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    editor_open(editor_file_name(name), runner);
    return;
  }
  // split.file keeps its quotes and shell_words drops them, so "a b" c gives the argv {a b, c}.
  std::vector<std::string> argv = shell_words(split.file);
  const std::vector<std::string> words = shell_words(split.parameters.value_or(""));
  argv.insert(argv.end(), words.begin(), words.end());
  if (wait)
    runner.run_and_wait(argv);
  else
    runner.start_detached(argv);
}

} // namespace

bool command_interpreter_named(std::string_view file) { return same_name(file, "cmd") || same_name(file, "cmd.exe"); }

void command_interpreter_run(std::string_view parameters, ProgramRunner &runner) {
  const ShellSplit split = shell_split(trim_blanks(parameters));
  // Any other switch, such as /k, does nothing.
  if (!same_name(split.file, "/c")) return;
  command_run(split.parameters.value_or(""), true, runner);
}

std::string editor_file_name(std::string_view name) {
  const std::string path = file_name_path(name);
  // The path as written is kept when no match is found, so a file still to be written keeps the
  // name given.
  const FileLookup lookup = file_name_match_case(path);
  return lookup.error == 0 ? lookup.path : path;
}
