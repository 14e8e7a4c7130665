/*
 * Records run-time errors in the current layer's words and answers them at the end of a statement.
 * A raise leaves the first number pending and sets the event flag. statement_end then calls
 * statement_check, which waits out a pause, stops the thread once the shutdown has begun, and
 * shows the Yes/No box for a pending error. Critical numbers skip all this: their OK box is shown
 * at once and the process exits.
 */
#include "platform/runtime/errors.h"

#include "platform/runtime/detail/layer.h"

#include <cstdio>
#include <cstdlib>

ErrorWords *errors_detail::words = nullptr;

namespace {

struct Message {
  int32_t number;
  const char *text;
};

constexpr Message messages[] = {
    {error_illegal_function_call, "Illegal function call"},
    {error_overflow, "Overflow"},
    {error_division_by_zero, "Division by zero"},
    {error_bad_file_number, "Bad file name or number"},
    {error_file_not_found, "File not found"},
    {error_bad_file_mode, "Bad file mode"},
    {error_file_already_open, "File already open"},
    {error_input_past_end, "Input past end of file"},
    {error_bad_file_name, "Bad file name"},
    {error_device_unavailable, "Device unavailable"},
    {error_permission_denied, "Permission denied"},
    {error_file_access, "Path/File access error"},
    {error_path_not_found, "Path not found"},
    {error_out_of_memory, "Out of memory"},
    {error_invalid_handle, "Invalid handle"},
    {error_library_missing, "Cannot find dynamic library file"},
    {error_function_missing, "Sub/Function does not exist in dynamic library"},
};
bool out_of_memory(int32_t number) {
  return number == error_out_of_memory || (number >= error_out_of_memory_first && number <= error_out_of_memory_last);
}

// The "Out of memory" errors are numbered in their captions: the first #1,
// the others from #2 on.
std::string critical_caption(int32_t number) {
  // 257 gives #1, 502 gives #2 and 518 gives #18.
  if (number == error_out_of_memory) return "Critical Error #1";
  if (out_of_memory(number)) return "Critical Error #" + std::to_string(number - error_out_of_memory_first + 2);
  return "Critical Error";
}

[[noreturn]] void critical_end(int32_t number) {
  layer().backend->critical_box(critical_caption(number), runtime_error_message(number));
  // Every output stream is flushed first, as _Exit runs no exit handlers and may leave buffers
  // unwritten; the exit code is 0.
  std::fflush(nullptr);
  std::_Exit(0);
}

} // namespace

bool runtime_error_is_critical(int32_t number) {
  return number == error_division_by_zero || number == error_library_missing || number == error_function_missing ||
         out_of_memory(number);
}

std::string runtime_error_message(int32_t number) {
  if (out_of_memory(number)) return "Out of memory";
  for (const Message &m : messages)
    if (m.number == number) return m.text;
  return "Unprintable error";
}

void runtime_error_raise(int32_t number) {
  if (runtime_error_is_critical(number)) critical_end(number);
  ErrorWords &words = layer().words;
  // The first error stays pending; later ones raised before its box is answered are dropped.
  if (error_pending(words)) return;
  // A number below 1 becomes 5, since 0 would mean no error is pending.
  words.pending_error = number < 1 ? error_illegal_function_call : number;
  words.event_flag = 1;
}

void runtime_error_report() {
  Layer &l = layer();
  const int32_t number = l.words.pending_error;
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  const std::string text =
      "Line:" + std::to_string(l.words.error_line.load()) + "\n" + runtime_error_message(number) + "\nContinue?";
  // Yes clears the error and the program goes on with its next statement.
  if (l.backend->error_box(caption, text)) {
    l.words.pending_error = 0;
    return;
  }
  l.words.stop_flag = 1;
  l.backend->program_thread_stopped();
}

void statement_check(int32_t line) {
  Layer &l = layer();
  // Frames go on being built while this waits, for a pause, a box or the end.
  l.page.program_let_go();
  // Cleared before the flags are read, so a signal that comes after the clear leaves the flag up
  // for the next statement's check.
  l.words.event_flag = 0;
  while (l.words.suspend_flag != 0 || l.words.stop_all_flag != 0) {
    if (l.words.stop_all_flag != 0) l.backend->program_thread_stopped();
    // Steps of 10 ms with no limit, until the pause ends or the shutdown begins.
    l.backend->wait_for([&] { return l.words.suspend_flag == 0 || l.words.stop_all_flag != 0; }, 10, wait_unlimited);
  }
  if (error_pending(l.words)) {
    l.words.error_line = line;
    runtime_error_report();
  }
}

void runtime_fpe_handler(int) { critical_end(error_division_by_zero); }
