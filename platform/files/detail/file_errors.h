#pragma once

#include <cstdint>

// The run-time errors (errors.h) for the system's reasons why files fail.

// The error for the system's reason (an errno value) why a file did not open.
int32_t file_open_error(int system_error);

// The error for the system's reason why a read of an open file failed.
int32_t file_read_error(int system_error);
