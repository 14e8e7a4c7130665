#pragma once

#include <cstdint>

// The run-time errors of the file operations.
inline constexpr int32_t error_overflow = 6;
inline constexpr int32_t error_bad_file_number = 52;
inline constexpr int32_t error_file_not_found = 53;
inline constexpr int32_t error_bad_file_mode = 54;
inline constexpr int32_t error_file_already_open = 55;
inline constexpr int32_t error_input_past_end = 62;
inline constexpr int32_t error_bad_file_name = 64;
inline constexpr int32_t error_device_unavailable = 68;
inline constexpr int32_t error_permission_denied = 70;
inline constexpr int32_t error_file_access = 75;
inline constexpr int32_t error_path_not_found = 76;
inline constexpr int32_t error_out_of_memory = 257;

// The error for the system's reason (an errno value) why a file did not open.
int32_t file_open_error(int system_error);

// The error for the system's reason why a read of an open file failed.
int32_t file_read_error(int system_error);
