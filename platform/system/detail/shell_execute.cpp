/*
 * Starts a command the way the desktop's shell tries it, in order. First it tries the whole
 * command as one program name. Next it tries the first word, with the rest as arguments. Last, it
 * hands the command to our command interpreter with "/c". shell_split and shell_words read double
 * quotes as grouping. shell_start turns a file and a parameter text into an argv for the runner,
 * or hands the parameters of "cmd" to command_interpreter_run.
 */
#include "platform/system/detail/shell_execute.h"

#include "platform/system/detail/command_interpreter.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Entries compare as written, so callers upper-case the name first.
constexpr std::array<std::string_view, 46> builtin_names = {
    "ASSOC",    "BREAK",  "BCDBOOT", "BCDEDIT", "CALL",   "CD",       "CHDIR", "CLS",      "COLOR", "COPY",
    "DATE",     "DEFRAG", "DEL",     "DIR",     "ECHO",   "ENDLOCAL", "ERASE", "FOR",      "FTYPE", "GOTO",
    "GRAFTABL", "IF",     "MD",      "MKDIR",   "MKLINK", "MOVE",     "PATH",  "PAUSE",    "POPD",  "PROMPT",
    "PUSHD",    "RD",     "REM",     "REN",     "RENAME", "RMDIR",    "SET",   "SETLOCAL", "SHIFT", "START",
    "TIME",     "TITLE",  "TYPE",    "VER",     "VERIFY", "VOL"};

// Each byte goes through unsigned char, as toupper needs a value that an unsigned char can hold.
std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

} // namespace

bool shell_is_builtin(std::string_view upper_name) {
  return std::find(builtin_names.begin(), builtin_names.end(), upper_name) != builtin_names.end();
}

ShellSplit shell_split(std::string_view command) {
  bool quoted = false;
  for (size_t i = 0; i < command.size(); ++i) {
    // A quote toggles the state and stays in the text. For example, "a b" c splits into "a b" and
    // c.
    if (command[i] == '"') quoted = !quoted;
    // Only the first blank splits. "a  b" gives the file a and the parameters " b".
    if (command[i] == ' ' && !quoted) return {command.substr(0, i), command.substr(i + 1)};
  }
  return {command, std::nullopt};
}

std::vector<std::string> shell_words(std::string_view parameters) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : parameters) {
    // A quote opens a word even when nothing follows, so "" gives one empty argument.
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      // Runs of blanks make no empty words.
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word.push_back(c);
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

bool shell_start(std::string_view file, std::optional<std::string_view> parameters, ProgramRunner &runner) {
  // The parameters of cmd go to our interpreter, and this counts as started whatever it did.
  if (command_interpreter_named(file)) {
    command_interpreter_run(parameters.value_or(""), runner);
    return true;
  }
  std::string program(file);
  // Quotes are stripped from the program name, so "my prog" runs my prog.
  program.erase(std::remove(program.begin(), program.end(), '"'), program.end());
  std::vector<std::string> argv{program};
  if (parameters) {
    const std::vector<std::string> words = shell_words(*parameters);
    argv.insert(argv.end(), words.begin(), words.end());
  }
  return runner.run_and_wait(argv);
}

void shell_execute(std::string_view command, ProgramRunner &runner) {
  if (command.empty()) return;
  // The first try treats the whole command as one program name, such as a path with blanks.
  // Built-in names like DIR skip it. "notepad x" fails here as a program named "notepad x".
  if (!shell_is_builtin(upper(command)) && shell_start(command, std::nullopt, runner)) return;
  const ShellSplit split = shell_split(command);
  if (split.file.empty()) return;
  const bool file_is_builtin = shell_is_builtin(upper(split.file));
  // The second try needs parameters that are not empty. "ls " has the parameters "" and goes
  // straight to cmd.
  if (split.parameters && !split.parameters->empty() && !file_is_builtin &&
      shell_start(split.file, split.parameters, runner))
    return;
  // For example, "dir x" becomes " /c dir x". command_interpreter_run trims the leading blank,
  // reads /c, and then runs dir with x, waiting for it.
  std::string interpreter_parameters = " /c ";
  interpreter_parameters.append(split.file);
  if (split.parameters) interpreter_parameters.append(" ").append(*split.parameters);
  shell_start("cmd", interpreter_parameters, runner);
}
