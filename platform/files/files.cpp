/*
 * Opens, tests and closes sequential input files kept by number in the current layer's file table.
 * file_open checks the number, the mode and the name, opens either a serial port or a file for
 * reading, and keeps the resulting InputFile only if its probe succeeds. The other calls look
 * files up by the same number.
 */
#include "platform/files/files.h"

#include "platform/files/detail/file_names.h"
#include "platform/files/detail/serial_port.h"
#include "platform/runtime/detail/layer.h"
#include "platform/runtime/errors.h"

#include <algorithm>
#include <utility>

void FileTable::close(int32_t number) {
  // A number with no open file changes nothing and raises no error.
  std::erase_if(open, [number](const std::unique_ptr<InputFile> &file) { return file->number() == number; });
}

// Only input is offered: the access kind, the lock and a record length change
// nothing for it.
void file_open(const TextValue &name, int32_t mode, int32_t, int32_t, int32_t number, int64_t, FileOpenPresence) {
  if (error_pending()) return;
  Layer &l = layer();
  if (number < 1) return runtime_error_raise(error_bad_file_number);
  if (l.files.find(number) != nullptr) return runtime_error_raise(error_file_already_open);
  if (mode != file_mode_input) return runtime_error_raise(error_bad_file_mode);
  // The system would cut the name at a zero byte and open another file.
  if (name.view().find('\0') != std::string_view::npos) return runtime_error_raise(error_bad_file_name);

  OpenedFile opened;
  // A name taken as a serial port is parsed first, and a parse error stops the open before any
  // device is touched.
  if (serial_port_named(name.view())) {
    const SerialPort port = serial_port_parse(name.view());
    if (port.error != 0) return runtime_error_raise(port.error);
    opened = serial_port_open(port.device, port.settings);
  } else {
    opened = file_open_for_reading(name.view());
  }
  if (opened.error != 0) return runtime_error_raise(opened.error);

  auto file = std::make_unique<InputFile>(number, opened.descriptor, opened.regular, l.files.buffer_size,
                                          std::move(opened.before_close));
  // A file whose probe fails is not kept: it is destroyed as `file` leaves scope.
  if (!file->probe()) return;
  l.files.open.push_back(std::move(file));
}

int32_t file_at_end(int32_t number) {
  const InputFile *file = layer().files.find(number);
  if (file == nullptr) {
    // The error is raised and false is still returned, so the caller always gets a truth value.
    runtime_error_raise(error_bad_file_number);
    return truth_false;
  }
  return file->at_end() ? truth_true : truth_false;
}

void file_close(int32_t number, FileClosePresence presence) {
  if (error_pending()) return;
  Layer &l = layer();
  if (has(presence, file_number_given))
    l.files.close(number);
  else
    l.files.close_all();
}
