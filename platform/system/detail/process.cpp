#include "platform/system/detail/process.h"

#include <cerrno>
#include <csignal>
#include <mutex>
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

// Waits until the program has ended, leaving it unreaped: until it is
// reaped its number cannot pass to another process.
void wait_for_end(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
}

// Starts a program; its own session when `detached`. It starts with no
// signal blocked, whatever the starting thread blocks.
pid_t spawn(std::vector<std::string> &argv, bool detached) {
  std::vector<char *> args = c_arguments(argv);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  short flags = POSIX_SPAWN_SETSIGMASK;
  if (detached) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attributes, flags);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : 0;
}

// The programs being waited for, so that the tool's end can end them.
std::mutex waited_lock;
std::vector<pid_t> waited;
bool ending = false;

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
  pid_t pid = 0;
  {
    std::lock_guard<std::mutex> guard(waited_lock);
    if (ending) return process_ended;
    pid = spawn(argv, false);
    if (pid == 0) return process_not_started;
    waited.push_back(pid);
  }
  wait_for_end(pid);
  bool ended = false;
  {
    std::lock_guard<std::mutex> guard(waited_lock);
    std::erase(waited, pid);
    ended = ending;
  }
  const int status = wait_for(pid);
  if (ended && WIFSIGNALED(status)) return process_ended;
  if (!WIFEXITED(status)) return process_not_started;
  // The shell convention for "command not found" when spawn defers the failure.
  return WEXITSTATUS(status) == 127 ? process_not_started : WEXITSTATUS(status);
}

void process_end_waited() {
  std::lock_guard<std::mutex> guard(waited_lock);
  ending = true;
  for (const pid_t pid : waited) kill(pid, SIGTERM);
}

bool process_start_detached(std::vector<std::string> argv) {
  if (argv.empty()) return false;
  const pid_t pid = spawn(argv, true);
  if (pid == 0) return false;
  // Reaped in the background, so no zombie is left behind.
  std::thread([pid] { wait_for(pid); }).detach();
  return true;
}

ProgramRunner &system_program_runner() {
  static SystemRunner runner;
  return runner;
}
