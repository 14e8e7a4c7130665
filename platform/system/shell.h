#pragma once

#include "platform/text/text.h"

#include <cstdint>

inline constexpr int32_t shell_command_given = 1;
// Runs a command and waits until the process it started has ended.
void shell_run(const TextValue &command, int32_t presence);
