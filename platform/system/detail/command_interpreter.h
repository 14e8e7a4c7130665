#pragma once

#include "platform/system/detail/process.h"

#include <string>
#include <string_view>

// Our stand-in for the Windows command interpreter, as far as the tool needs
// it: "/C" followed by a command. "start" in front of the command launches
// it without waiting; "notepad FILE" opens FILE in the desktop's text
// editor, which is never waited for; any other command runs as a program
// and is waited for.

// Whether a program name means the command interpreter ("cmd", "cmd.exe").
bool command_interpreter_named(std::string_view file);

void command_interpreter_run(std::string_view parameters, ProgramRunner &runner);

// The file that "notepad NAME" opens: backslashes read as slashes, and when
// the name is not found as written, a name in its folder that differs only
// in case.
std::string editor_file_name(std::string_view name);
