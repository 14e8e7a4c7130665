#include "platform/files/detail/file_kind.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FoundFile::FoundFile(const std::string &path) {
  handle_ = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (handle_ < 0) {
    system_error_ = errno;
    return;
  }
  struct stat status {};
  if (::fstat(handle_, &status) != 0) {
    system_error_ = errno;
    ::close(handle_);
    handle_ = -1;
    return;
  }
  kind_ = status.st_mode & S_IFMT;
}

FoundFile::~FoundFile() {
  if (handle_ >= 0) ::close(handle_);
}

int FoundFile::open(int flags) const {
  if (handle_ < 0) {
    errno = system_error_;
    return -1;
  }
  // The handle's own link in /proc leads to the file it found, whatever the
  // name leads to now.
  const std::string link = "/proc/self/fd/" + std::to_string(handle_);
  return ::open(link.c_str(), flags);
}
