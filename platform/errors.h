#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The words through which the program thread, the window and the pacing
// thread signal each other. Each is set by one side and polled by the other.
struct ErrorWords {
  std::atomic<int32_t> pending_error{0};
  std::atomic<int32_t> event_flag{0};
  std::atomic<int32_t> error_line{0};
  std::atomic<int32_t> suspend_flag{0};
  std::atomic<int32_t> stop_flag{0};
  std::atomic<int32_t> stop_all_flag{0};
};

// Records a run-time error. Critical numbers show their box and end the process.
void runtime_error_raise(int32_t number);

// Shows the Yes/No box for the pending error; No stops the program for good.
void runtime_error_report();

// The check after a statement whose event flag was set.
void statement_check(int32_t line);

// Raises critical error 11; installed for SIGFPE.
void runtime_fpe_handler(int signal_number);

// The message shown for an error number.
std::string runtime_error_message(int32_t number);

bool runtime_error_is_critical(int32_t number);
