#pragma once

#include <chrono>
#include <functional>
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
// (SIGTERM), starts none after, and ends every process_wait.
void process_end_waited();

// Waits until `done` gives true, `limit` has passed or the tool is ending;
// whether `done` gave true. `done` is asked under this file's lock, so it
// must not wait itself; whoever changes its answer calls process_wait_wake.
bool process_wait(std::chrono::milliseconds limit, const std::function<bool()> &done);
void process_wait_wake();

// Starts a program detached and returns at once; false when it could not be
// started. It is not the tool's child (nothing to reap, and it outlives the
// tool) and gets none of the tool's descriptors beyond the standard three.
bool process_start_detached(std::vector<std::string> argv);

// What a detached program does before it starts, as a GLib child setup
// function: a session of its own, so that the signals of the tool's terminal
// do not reach it, and no signal blocked, whatever the starting thread blocks.
void process_detached_setup(void *unused);

// How the shell's stand-ins start programs; tests give a recording one.
class ProgramRunner {
public:
  virtual ~ProgramRunner() = default;
  // Runs and waits; false when the program could not be started.
  virtual bool run_and_wait(const std::vector<std::string> &argv) = 0;
  virtual bool start_detached(const std::vector<std::string> &argv) = 0;
  // Opens an absolute path in the desktop's text editor, detached. False
  // only when the desktop has no editor that could be started for it; a
  // look-up given up (too slow, or the tool ending) counts as done, so that
  // nothing else opens.
  virtual bool open_in_desktop_editor(const std::string &path) = 0;
};

// The runner that really starts programs.
ProgramRunner &system_program_runner();
