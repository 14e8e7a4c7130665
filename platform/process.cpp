#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace {

std::vector<char *> c_arguments(std::vector<std::string> &argv) {
  std::vector<char *> args;
  for (std::string &a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  return args;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

class SystemRunner : public ProgramRunner {
public:
  bool run_and_wait(const std::vector<std::string> &argv) override {
    return process_run_and_wait(argv) != process_not_started;
  }
  bool start_detached(const std::vector<std::string> &argv) override { return process_start_detached(argv); }
};

} // namespace

int process_run_and_wait(std::vector<std::string> argv) {
  if (argv.empty()) return process_not_started;
  std::vector<char *> args = c_arguments(argv);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return process_not_started;
  const int status = wait_for(pid);
  if (!WIFEXITED(status)) return process_not_started;
  // The shell convention for "command not found" when spawn defers the failure.
  return WEXITSTATUS(status) == 127 ? process_not_started : WEXITSTATUS(status);
}

bool process_start_detached(std::vector<std::string> argv) {
  if (argv.empty()) return false;
  std::vector<char *> args = c_arguments(argv);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own session, so it outlives the tool and gets none of its signals.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return false;
  // Reaped in the background, so no zombie is left behind.
  std::thread([pid] { wait_for(pid); }).detach();
  return true;
}

ProgramRunner &system_program_runner() {
  static SystemRunner runner;
  return runner;
}
