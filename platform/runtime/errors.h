#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The run-time errors, by number; runtime_error_message words each of them.
inline constexpr int32_t error_illegal_function_call = 5;
inline constexpr int32_t error_overflow = 6;
inline constexpr int32_t error_division_by_zero = 11;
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
inline constexpr int32_t error_invalid_handle = 258;
inline constexpr int32_t error_library_missing = 259;
inline constexpr int32_t error_function_missing = 260;
// More "Out of memory" errors, each with a caption of its own.
inline constexpr int32_t error_out_of_memory_first = 502;
inline constexpr int32_t error_out_of_memory_last = 518;

// The words through which the program thread, the window and the pacing
// thread signal each other. Each is set by one side and polled by the other.
// The program thread's polls below are relaxed loads: each is still a load
// every time, so another thread's store is seen at a later poll, and the
// pending error is the program thread's own word, which it always reads as
// it last wrote it. What must be seen in order after the event flag,
// statement_check reads with the default, sequentially consistent loads.
struct ErrorWords {
  std::atomic<int32_t> pending_error{0};
  std::atomic<int32_t> event_flag{0};
  std::atomic<int32_t> error_line{0};
  std::atomic<int32_t> suspend_flag{0};
  std::atomic<int32_t> stop_flag{0};
  std::atomic<int32_t> stop_all_flag{0};
};

namespace errors_detail {
// The words of the current layer, which installing a layer sets.
extern ErrorWords *words;
} // namespace errors_detail

// Whether a run-time error is pending: until its box has been answered, the
// operations of a statement do nothing.
inline bool error_pending(const ErrorWords &words) { return words.pending_error.load(std::memory_order_relaxed) != 0; }
inline bool error_pending() { return error_pending(*errors_detail::words); }

// The number of the pending error, 0 when none is pending.
inline int32_t pending_error_number() { return errors_detail::words->pending_error.load(std::memory_order_relaxed); }

// Records a run-time error. Critical numbers show their box and end the process.
void runtime_error_raise(int32_t number);

// Shows the Yes/No box for the pending error; No stops the program for good.
void runtime_error_report();

// The check after a statement whose event flag was set.
void statement_check(int32_t line);

// The end of the statement numbered `line`: the check, when the event flag
// is up (an error became pending, a pause was asked for, the shutdown began).
inline void statement_end(int32_t line) {
  if (errors_detail::words->event_flag.load(std::memory_order_relaxed) != 0) statement_check(line);
}

// Raises the critical "Division by zero"; installed for SIGFPE.
void runtime_fpe_handler(int signal_number);

// The message shown for an error number.
std::string runtime_error_message(int32_t number);

bool runtime_error_is_critical(int32_t number);
