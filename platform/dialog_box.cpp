/*
 * Asks yes/no questions and shows OK messages by running an outside dialog program: zenity first,
 * xmessage when zenity cannot be started, and standard error when neither can.
 */
#include "platform/dialog_box.h"

#include "platform/process.h"

#include <cstdio>

bool dialog_yes_no(const std::string &caption, const std::string &text) {
  int answer = process_run_and_wait({"zenity", "--question", "--no-markup", "--no-wrap", "--title=" + caption,
                                     "--text=" + text, "--ok-label=Yes", "--cancel-label=No"});
  // Only a failure to start moves on to xmessage; zenity's own answer, No included, is kept.
  if (answer == process_not_started)
    answer = process_run_and_wait(
        {"xmessage", "-center", "-title", caption, "-buttons", "Yes:0,No:1", "-default", "Yes", text});
  if (answer == process_not_started) {
    // No way to ask: say so where someone may read it, and go on.
    std::fprintf(stderr, "%s\n%s\n(no dialog program found; answering Yes)\n", caption.c_str(), text.c_str());
    return true;
  }
  // Both programs are set to exit with 0 for Yes, so any other exit status counts as No.
  return answer == 0;
}

void dialog_ok(const std::string &caption, const std::string &text) {
  if (process_run_and_wait({"zenity", "--error", "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text}) !=
      process_not_started)
    return;
  if (process_run_and_wait({"xmessage", "-center", "-title", caption, "-buttons", "OK:0", text}) != process_not_started)
    return;
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
