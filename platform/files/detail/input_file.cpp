#include "platform/files/detail/input_file.h"

#include "platform/files/detail/file_errors.h"
#include "platform/runtime/errors.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

InputFile::InputFile(int32_t number, int descriptor, bool regular, size_t buffer_size, BeforeClose before_close)
    : number_(number), descriptor_(descriptor), regular_(regular), before_close_(std::move(before_close)),
      buffer_size_(buffer_size),
      // Zeroed, so that a scan past the bytes read looks at set bytes only.
      buffer_(new unsigned char[buffer_size + scan_padding]()), next_(buffer_.get()), limit_(buffer_.get()) {}

InputFile::~InputFile() {
  if (before_close_) before_close_(descriptor_);
  ::close(descriptor_);
}

bool InputFile::probe() {
  const int first = refill();
  if (first == read_failed) return false;
  // Only a Ctrl-Z puts the file at its end here: an empty file may still grow.
  met_end_ = first == end_of_data && next_ != limit_;
  return true;
}

int InputFile::refill() {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer_.get(), buffer_size_);
    if (got > 0) {
      next_ = buffer_.get();
      limit_ = next_ + got;
      descriptor_offset_ += got;
      return peek();
    }
    if (got == 0) return met_end();
    if (errno == EINTR) continue;
    // A device with no byte waiting is at its end for now.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return met_end();
    runtime_error_raise(file_read_error(errno));
    return read_failed;
  }
}

// Bytes still in the buffer lie before the end: asking the size only once
// they are used up keeps a system call off the path of every record.
bool InputFile::at_end_of_descriptor() const {
  if (!regular_) {
    int waiting = 0;
    return ::ioctl(descriptor_, FIONREAD, &waiting) != 0 || waiting <= 0;
  }
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) return true;
  return status.st_size <= position();
}
