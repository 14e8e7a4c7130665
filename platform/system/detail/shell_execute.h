#pragma once

#include "platform/system/detail/process.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a shell command is started: the attempts the desktop's shell makes,
// shared by every backend that really runs commands.

// Whether the upper-cased text is one of the command interpreter's own
// command names, which are no programs.
bool shell_is_builtin(std::string_view upper_name);

// A command split at its first blank outside double quotes; the quotes stay.
struct ShellSplit {
  std::string_view file;
  std::optional<std::string_view> parameters; // absent when there was no such blank
};
ShellSplit shell_split(std::string_view command);

// The program arguments in a parameter text: separated by blanks, double
// quotes group and are dropped.
std::vector<std::string> shell_words(std::string_view parameters);

// Starts `file` with `parameters`; "cmd" is our command interpreter. False
// when the start is refused.
bool shell_start(std::string_view file, std::optional<std::string_view> parameters, ProgramRunner &runner);

// Runs a command: the whole command as a program unless it is a built-in
// name, then file and parameters split apart, then the command interpreter
// with "/c"; the first start that succeeds is waited for.
void shell_execute(std::string_view command, ProgramRunner &runner);
