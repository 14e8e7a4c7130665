// Opens the editor as the tool's menu does, with the real runner: a shell
// command in the working folder, on a thread that blocks the signals the
// tool's threads block, with a descriptor open that the editor must not get.
// Tells on standard output each start asked of the runner and whether it
// went, then that the command returned; then stays until its standard input
// ends, so that it is still there to be the editor's parent if it wrongly
// were.

#include "editor/editor_probe.h"
#include "platform/system/detail/process.h"
#include "platform/system/detail/shell_execute.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class TellingRunner : public ProgramRunner {
public:
  bool run_and_wait(const std::vector<std::string> &argv) override {
    return tell("wait " + argv[0], system_program_runner().run_and_wait(argv));
  }
  bool start_detached(const std::vector<std::string> &argv) override {
    return tell("detach " + argv[0], system_program_runner().start_detached(argv));
  }
  bool open_in_desktop_editor(const std::string &path) override {
    return tell("desktop-editor", system_program_runner().open_in_desktop_editor(path));
  }

private:
  static bool tell(const std::string &start, bool went) {
    std::printf("%s %d\n", start.c_str(), went ? 1 : 0);
    return went;
  }
};

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&blocked, number);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  if (dup2(open("/dev/null", O_RDONLY), probe_descriptor) != probe_descriptor) return 2;

  TellingRunner runner;
  shell_execute(argv[1], runner);
  std::printf("%s\n", probe_returned);
  std::fflush(stdout);
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  return 0;
}
