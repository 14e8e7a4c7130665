#include "platform/files/detail/file_errors.h"

#include "platform/runtime/errors.h"

#include <cerrno>

int32_t file_open_error(int system_error) {
  switch (system_error) {
  case ENOTDIR:
    return error_path_not_found;
  case EACCES:
  case EPERM:
  case EROFS:
    return error_permission_denied;
  case ENXIO:
  case ENODEV:
  case ENOMEDIUM:
    return error_device_unavailable;
  default:
    // A missing file and every reason without an error of its own.
    return error_file_not_found;
  }
}

int32_t file_read_error(int system_error) {
  if (system_error == EACCES || system_error == EPERM) return error_permission_denied;
  return error_file_access;
}
