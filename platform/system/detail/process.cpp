#include "platform/system/detail/process.h"

#include "platform/system/detail/desktop_editor.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <glib.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Starts a program to be waited for, with no signal blocked, whatever the
// starting thread blocks.
pid_t spawn(std::vector<std::string> &argv) {
  std::vector<char *> args = c_arguments(argv);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : 0;
}

// The programs being waited for, so that the tool's end can end them, and
// the end that process_wait looks for.
std::mutex waited_lock;
std::vector<pid_t> waited;
bool ending = false;
// Never destroyed: a look-up that never came back may still wake it while
// the process exits.
std::condition_variable &waits_woken = *new std::condition_variable;

class SystemRunner : public ProgramRunner {
public:
  bool run_and_wait(const std::vector<std::string> &argv) override {
    return process_run_and_wait(argv) != process_not_started;
  }
  bool start_detached(const std::vector<std::string> &argv) override { return process_start_detached(argv); }
  bool open_in_desktop_editor(const std::string &path) override {
    return desktop_editor_open(path) != DesktopEditorOpen::none;
  }
};

} // namespace

int process_run_and_wait(std::vector<std::string> argv) {
  if (argv.empty()) return process_not_started;
  pid_t pid = 0;
  {
    std::lock_guard<std::mutex> guard(waited_lock);
    if (ending) return process_ended;
    pid = spawn(argv);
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
  waits_woken.notify_all();
}

bool process_wait(std::chrono::milliseconds limit, const std::function<bool()> &done) {
  std::unique_lock<std::mutex> guard(waited_lock);
  bool finished = false;
  waits_woken.wait_for(guard, limit, [&] {
    finished = done();
    return finished || ending;
  });
  return finished;
}

void process_wait_wake() {
  std::lock_guard<std::mutex> guard(waited_lock);
  waits_woken.notify_all();
}

bool process_start_detached(std::vector<std::string> argv) {
  if (argv.empty()) return false;
  std::vector<char *> args = c_arguments(argv);
  // GLib starts it through a process of its own that ends at once, so the
  // program is nobody's child here; it closes the descriptors above the
  // standard three, and tells whether the program could be started.
  return g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, process_detached_setup, nullptr, nullptr,
                       nullptr) != FALSE;
}

void process_detached_setup(void *) {
  setsid();
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

ProgramRunner &system_program_runner() {
  static SystemRunner runner;
  return runner;
}
