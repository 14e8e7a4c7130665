#include "platform/system/detail/dialog_box.h"

#include "platform/system/detail/process.h"

#include <cstdio>

namespace {

// zenity's exit status for a box closed with Escape or its close button,
// which it otherwise gives as No.
constexpr int zenity_closed = 3;
// xmessage's status for No; 1 is a box closed from the window manager.
constexpr int xmessage_no = 2;

enum class Answer { yes, no, closed, not_shown };

Answer zenity_question(const std::string &caption, const std::string &text) {
  const int status = process_run_and_wait({"env", "ZENITY_ESC=" + std::to_string(zenity_closed), "zenity", "--question",
                                           "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text,
                                           "--ok-label=Yes", "--cancel-label=No"});
  if (status == process_not_started) return Answer::not_shown;
  if (status == 0) return Answer::yes;
  return status == zenity_closed ? Answer::closed : Answer::no;
}

Answer xmessage_question(const std::string &caption, const std::string &text) {
  const int status = process_run_and_wait({"xmessage", "-center", "-title", caption, "-buttons",
                                           "Yes:0,No:" + std::to_string(xmessage_no), "-default", "Yes", text});
  if (status == process_not_started) return Answer::not_shown;
  if (status == 0) return Answer::yes;
  // A box ended because the tool is ending counts as No, never as closed.
  return status == xmessage_no || status == process_ended ? Answer::no : Answer::closed;
}

} // namespace

bool dialog_yes_no(const std::string &caption, const std::string &text) {
  // Only Yes or No answers the box: one closed without either is shown again.
  for (;;) {
    Answer answer = zenity_question(caption, text);
    if (answer == Answer::not_shown) answer = xmessage_question(caption, text);
    if (answer == Answer::not_shown) {
      // No way to ask: say so where someone may read it, and go on.
      std::fprintf(stderr, "%s\n%s\n(no dialog program found; answering Yes)\n", caption.c_str(), text.c_str());
      return true;
    }
    if (answer != Answer::closed) return answer == Answer::yes;
  }
}

void dialog_ok(const std::string &caption, const std::string &text) {
  if (process_run_and_wait({"zenity", "--error", "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text}) !=
      process_not_started)
    return;
  if (process_run_and_wait({"xmessage", "-center", "-title", caption, "-buttons", "OK:0", text}) != process_not_started)
    return;
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
