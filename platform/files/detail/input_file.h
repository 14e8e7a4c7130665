#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Runs on a descriptor just before it is closed.
using BeforeClose = std::function<void(int descriptor)>;

// A descriptor opened for reading, or the run-time error why it could not be.
struct OpenedFile {
  int descriptor = -1;
  bool regular = true;
  int32_t error = 0;
  // What the open changed that the close gives back: a serial port's line settings.
  BeforeClose before_close;
};

// One file open for input: its descriptor and a read buffer. The descriptor
// is read only when the buffer is used up, so bytes that another program
// appends are seen once the reader gets to them.
class InputFile {
public:
  // What `peek` gives instead of a byte.
  static constexpr int end_of_data = -1; // the end of the file, or a Ctrl-Z
  static constexpr int read_failed = -2; // the read error has been raised

  static constexpr unsigned char ctrl_z = 26;

  // Large enough that a reload of a big log costs few reads.
  static constexpr size_t default_buffer_size = 64 * 1024;
  // Readable bytes after the buffer's end, so that a scan may load a whole
  // vector from any byte of the buffer.
  static constexpr size_t scan_padding = 16;

  // Takes over `descriptor`, running `before_close` on it when it closes. A
  // regular file's end is where its current size is; a device's end is where
  // no byte is waiting.
  InputFile(int32_t number, int descriptor, bool regular, size_t buffer_size = default_buffer_size,
            BeforeClose before_close = {});
  ~InputFile();
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  int32_t number() const { return number_; }

  // Reads ahead the first bytes of the file; a Ctrl-Z first puts the file at
  // its end. False when the read failed, after raising its error.
  bool probe();

  // A new item read starts: whether it meets the end is asked afresh.
  void start_item() { met_end_ = false; }

  // The next byte, without taking it. A Ctrl-Z is never taken: every later
  // read meets it again.
  int peek() {
    if (next_ == limit_) return refill();
    if (*next_ == ctrl_z) return met_end();
    return *next_;
  }
  void take() { ++next_; }

  // The bytes in the buffer from the next one on, for readers that scan a
  // run of bytes at once; `take_run` takes the first `count` of them.
  // `scan_padding` readable bytes follow `run_end`.
  const unsigned char *run_begin() const { return next_; }
  const unsigned char *run_end() const { return limit_; }
  void take_run(size_t count) { next_ += count; }

  // The end-of-file test: the last item read met the end, or the read
  // position has reached the file's current size.
  bool at_end() const { return met_end_ || (next_ == limit_ && at_end_of_descriptor()); }

  // Where the next byte stands in the file.
  int64_t position() const { return descriptor_offset_ - (limit_ - next_); }

private:
  // At the end once the buffer is used up: the file's current size is reached.
  bool at_end_of_descriptor() const;
  int refill();
  int met_end() {
    met_end_ = true;
    return end_of_data;
  }
  int32_t number_;
  int descriptor_;
  bool regular_;
  BeforeClose before_close_;
  bool met_end_ = false;
  size_t buffer_size_;
  std::unique_ptr<unsigned char[]> buffer_;
  unsigned char *next_;
  unsigned char *limit_;
  int64_t descriptor_offset_ = 0; // bytes read from the descriptor so far
};
