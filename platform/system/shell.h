#pragma once

#include "platform/runtime/presence.h"
#include "platform/text/text.h"

#include <cstdint>

PRESENCE_MASK(ShellPresence, shell_command_given = 1);
// Runs a command and waits until the process it started has ended.
void shell_run(const TextValue &command, ShellPresence presence);
