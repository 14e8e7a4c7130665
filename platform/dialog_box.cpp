#include "platform/dialog_box.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr int not_started = -1;

// Runs a program found on PATH and gives its exit status, or not_started.
int run_and_wait(std::vector<std::string> argv) {
  std::vector<char *> args;
  for (std::string &a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return not_started;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) return not_started;
  // The shell convention for "command not found" when spawn defers the failure.
  return WEXITSTATUS(status) == 127 ? not_started : WEXITSTATUS(status);
}

} // namespace

bool dialog_yes_no(const std::string &caption, const std::string &text) {
  int answer = run_and_wait({"zenity", "--question", "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text,
                             "--ok-label=Yes", "--cancel-label=No"});
  if (answer == not_started)
    answer =
        run_and_wait({"xmessage", "-center", "-title", caption, "-buttons", "Yes:0,No:1", "-default", "Yes", text});
  if (answer == not_started) {
    // No way to ask: say so where someone may read it, and go on.
    std::fprintf(stderr, "%s\n%s\n(no dialog program found; answering Yes)\n", caption.c_str(), text.c_str());
    return true;
  }
  return answer == 0;
}

void dialog_ok(const std::string &caption, const std::string &text) {
  if (run_and_wait({"zenity", "--error", "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text}) !=
      not_started)
    return;
  if (run_and_wait({"xmessage", "-center", "-title", caption, "-buttons", "OK:0", text}) != not_started) return;
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
