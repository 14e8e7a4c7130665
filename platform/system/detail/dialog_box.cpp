#include "platform/system/detail/dialog_box.h"

#include "platform/system/detail/process.h"

#include <cstdio>

namespace {

// zenity's exit status for a box closed with Escape or its close button,
// which it otherwise gives as No.
constexpr int zenity_closed = 3;
// zenity's status when it could not show the box (an option it does not
// know, say); given to it as well, as the environment could have set another.
constexpr int zenity_failed = 255;
// xmessage's status for No; 1 is a box closed from the window manager, and
// also one that it could not show.
constexpr int xmessage_no = 2;
// The pause before a box is asked again, so that programs that cannot show
// it are not started over and over without rest.
constexpr std::chrono::milliseconds ask_again_pause(250);

enum class Answer { yes, no, closed, not_shown, not_started };

Answer zenity_question(const std::string &caption, const std::string &text) {
  const int status = process_run_and_wait({"env", "ZENITY_ESC=" + std::to_string(zenity_closed),
                                           "ZENITY_ERROR=" + std::to_string(zenity_failed), "zenity", "--question",
                                           "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text,
                                           "--ok-label=Yes", "--cancel-label=No"});
  if (status == process_not_started) return Answer::not_started;
  if (status == zenity_failed) return Answer::not_shown;
  if (status == 0) return Answer::yes;
  return status == zenity_closed ? Answer::closed : Answer::no;
}

Answer xmessage_question(const std::string &caption, const std::string &text) {
  const int status = process_run_and_wait({"xmessage", "-center", "-title", caption, "-buttons",
                                           "Yes:0,No:" + std::to_string(xmessage_no), "-default", "Yes", text});
  if (status == process_not_started) return Answer::not_started;
  if (status == 0) return Answer::yes;
  // A box ended because the tool is ending counts as No, never as closed.
  return status == xmessage_no || status == process_ended ? Answer::no : Answer::closed;
}

} // namespace

bool dialog_yes_no(const std::string &caption, const std::string &text) {
  // Only Yes or No answers the box: one closed without either, or that
  // neither program could show, is asked again.
  for (;;) {
    const Answer zenity = zenity_question(caption, text);
    if (zenity == Answer::yes || zenity == Answer::no) return zenity == Answer::yes;
    if (zenity != Answer::closed) {
      const Answer xmessage = xmessage_question(caption, text);
      if (xmessage == Answer::yes || xmessage == Answer::no) return xmessage == Answer::yes;
      if (zenity == Answer::not_started && xmessage == Answer::not_started) {
        // No way to ask: say so where someone may read it, and go on.
        std::fprintf(stderr, "%s\n%s\n(no dialog program found; answering Yes)\n", caption.c_str(), text.c_str());
        return true;
      }
    }
    process_wait(ask_again_pause, [] { return false; });
  }
}

void dialog_ok(const std::string &caption, const std::string &text) {
  const int zenity = process_run_and_wait({"env", "ZENITY_ERROR=" + std::to_string(zenity_failed), "zenity", "--error",
                                           "--no-markup", "--no-wrap", "--title=" + caption, "--text=" + text});
  if (zenity != process_not_started && zenity != zenity_failed) return;
  if (process_run_and_wait({"xmessage", "-center", "-title", caption, "-buttons", "OK:0", text}) != process_not_started)
    return;
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
