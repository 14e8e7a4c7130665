#pragma once

#include <string>
#include <sys/types.h>

// A file found by its name without being opened: finding it reaches neither
// a FIFO (a writer waiting in open() stays waiting) nor a device's driver,
// so its kind can be looked at before anything is opened.
class FoundFile {
public:
  explicit FoundFile(const std::string &path);
  ~FoundFile();
  FoundFile(const FoundFile &) = delete;
  FoundFile &operator=(const FoundFile &) = delete;

  bool found() const { return handle_ >= 0; }
  // The system's reason (an errno value) why it was not found.
  int system_error() const { return system_error_; }
  // Its kind: the S_IFMT bits of its mode (S_IFREG, S_IFIFO ...); 0 when not found.
  mode_t kind() const { return kind_; }

  // Opens the file that was found, never another that has taken its name
  // since: a descriptor, or -1 with the reason in errno.
  int open(int flags) const;

private:
  int handle_ = -1;
  int system_error_ = 0;
  mode_t kind_ = 0;
};
