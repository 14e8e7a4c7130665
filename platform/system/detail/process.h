#pragma once

#include <string>
#include <vector>

// Programs started without a shell; argv[0] is looked up on PATH.

inline constexpr int process_not_started = -1;
// The tool is ending: the program was ended by process_end_waited, or not
// started after it. A box that gives it counts as answered No.
inline constexpr int process_ended = -2;

// Runs a program and waits for it: its exit status, process_not_started or
// process_ended.
int process_run_and_wait(std::vector<std::string> argv);

// The tool is ending: ends every program that process_run_and_wait waits for
// (SIGTERM), and starts none after.
void process_end_waited();

// Starts a program in a session of its own and returns at once; false when
// it could not be started.
bool process_start_detached(std::vector<std::string> argv);

// How the shell's stand-ins start programs; tests give a recording one.
class ProgramRunner {
public:
  virtual ~ProgramRunner() = default;
  // Runs and waits; false when the program could not be started.
  virtual bool run_and_wait(const std::vector<std::string> &argv) = 0;
  virtual bool start_detached(const std::vector<std::string> &argv) = 0;
};

// The runner that really starts programs.
ProgramRunner &system_program_runner();
