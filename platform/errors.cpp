/*
 * Records run-time errors in the shared error words, turns error numbers into messages, and ends
 * the process with a box for critical ones. Raising only sets the pending number and the event
 * flag. The program thread later reaches statement_check, which waits out any suspend, then
 * reports the pending error with the line passed to it; the answer either clears the error or
 * stops the program.
 */
#include "platform/errors.h"

#include "platform/layer.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Message {
  int32_t number;
  const char *text;
};

constexpr Message messages[] = {
    {5, "Illegal function call"},
    {6, "Overflow"},
    {11, "Division by zero"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {62, "Input past end of file"},
    {64, "Bad file name"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {257, "Out of memory"},
    {258, "Invalid handle"},
    {259, "Cannot find dynamic library file"},
    {260, "Sub/Function does not exist in dynamic library"},
};

// 257 and 502 to 518 all count as running out of memory; for the latter the caption shows the
// number minus 500, so 503 gives "Critical Error #3".
bool out_of_memory(int32_t number) { return number == 257 || (number >= 502 && number <= 518); }

std::string critical_caption(int32_t number) {
  if (number == 257) return "Critical Error #1";
  if (out_of_memory(number)) return "Critical Error #" + std::to_string(number - 500);
  return "Critical Error";
}

[[noreturn]] void critical_end(int32_t number) {
  layer().backend->critical_box(critical_caption(number), runtime_error_message(number));
  std::fflush(nullptr);
  // _Exit skips atexit handlers and static destructors, so output is flushed first; the exit
  // status is 0.
  std::_Exit(0);
}

} // namespace

bool runtime_error_is_critical(int32_t number) {
  return number == 11 || number == 259 || number == 260 || out_of_memory(number);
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
  // The first error is kept and later ones are dropped until it is cleared; a number below 1
  // becomes 5.
  if (words.pending_error != 0) return;
  words.pending_error = number < 1 ? 5 : number;
  words.event_flag = 1;
}

void runtime_error_report() {
  Layer &l = layer();
  const int32_t number = l.words.pending_error;
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  const std::string text =
      "Line:" + std::to_string(l.words.error_line.load()) + "\n" + runtime_error_message(number) + "\nContinue?";
  // Yes clears the error and the program goes on; No sets the stop flag.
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
  l.words.event_flag = 0;
  while (l.words.suspend_flag != 0 || l.words.stop_all_flag != 0) {
    if (l.words.stop_all_flag != 0) l.backend->program_thread_stopped();
    l.backend->wait_for([&] { return l.words.suspend_flag == 0 || l.words.stop_all_flag != 0; }, 10, wait_unlimited);
  }
  if (l.words.pending_error != 0) {
    l.words.error_line = line;
    runtime_error_report();
  }
}

void runtime_fpe_handler(int) { critical_end(11); }
