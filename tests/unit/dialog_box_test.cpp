/*
 * Checks dialog_yes_no and dialog_ok with shell scripts named zenity and xmessage as the only
 * programs on PATH besides env. Each script appends its name to a log and exits with the status
 * listed for its turn. The log then gives the programs started, in order, so each case pins down
 * both the answer and the path that led to it: the cases expect a status of 255 from zenity to
 * pass the box to xmessage, and unanswered boxes to be asked again. DialogPrograms replaces PATH
 * when it is built and restores it when it is destroyed, so it must outlive the call being
 * checked.
 */
#include "platform/system/detail/dialog_box.h"

#include "platform/system/detail/process.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stand-ins for zenity and xmessage, alone on PATH beside env: each notes
// its name and ends with the status that the case gives its turn.
class DialogPrograms {
public:
  // A script's turn number is the count of log lines after it has appended its own name. The
  // script exits with the status on that line of the statuses file, or with 99 when the list runs
  // out.
  DialogPrograms(const std::set<std::string> &installed, const std::vector<int> &statuses) {
    std::filesystem::create_directories(folder.path("bin"));
    // Once PATH is reduced to this folder, only env and the installed scripts can be found by
    // name.
    std::filesystem::create_symlink("/usr/bin/env", folder.path("bin/env"));
    std::string lines;
    for (const int status : statuses) lines += std::to_string(status) + "\n";
    folder.write("statuses", lines);
    folder.write("log", "");
    for (const std::string &name : installed) {
      const std::string script = folder.write(
          "bin/" + name, "#!/bin/sh\necho \"${0##*/}\" >> '" + folder.path("log") +
                             "'\nn=0\nwhile read -r line; do n=$((n+1)); done < '" + folder.path("log") +
                             "'\ni=0\nwhile read -r status; do i=$((i+1)); [ \"$i\" -eq \"$n\" ] && exit \"$status\"; "
                             "done < '" +
                             folder.path("statuses") + "'\nexit 99\n");
      // owner_all includes execute permission for the owner; without it the script file could not
      // be run.
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // PATH is saved before it is replaced; if PATH was unset, kept_path stays empty and the
    // destructor sets PATH to an empty string.
    const char *path = std::getenv("PATH");
    if (path != nullptr) kept_path = path;
    setenv("PATH", folder.path("bin").c_str(), 1);
  }
  ~DialogPrograms() { setenv("PATH", kept_path.c_str(), 1); }

  // The programs started, in order.
  std::vector<std::string> started() const {
    // Each start appends exactly one line, so the lines read back are the starts in order.
    std::ifstream in(folder.path("log"));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) names.push_back(line);
    return names;
  }

private:
  TempFolder folder;
  std::string kept_path;
};

// Each case's boxes are split into the expected program order and the matching statuses, which the
// scripts hand out by turn. The last case installs nothing and expects Yes with no program
// started.
TEST(DialogBox, OnlyYesOrNoAnswersAndABoxNotShownIsAskedAgain) {
  struct Case {
    const char *name;
    std::set<std::string> installed;
    std::vector<std::pair<std::string, int>> boxes; // program and its status, in order
    bool yes;
  };
  const std::set<std::string> both = {"zenity", "xmessage"};
  const Case cases[] = {
      {"zenity's Yes", both, {{"zenity", 0}}, true},
      {"zenity's No", both, {{"zenity", 1}}, false},
      {"closed with Escape: asked again", both, {{"zenity", 3}, {"zenity", 0}}, true},
      {"zenity could not show it: xmessage's Yes", both, {{"zenity", 255}, {"xmessage", 0}}, true},
      {"zenity could not show it: xmessage's No", both, {{"zenity", 255}, {"xmessage", 2}}, false},
      {"neither could show it: asked again", both, {{"zenity", 255}, {"xmessage", 1}, {"zenity", 1}}, false},
      {"zenity could not show it, no xmessage: asked again", {"zenity"}, {{"zenity", 255}, {"zenity", 0}}, true},
      {"no zenity: xmessage's No", {"xmessage"}, {{"xmessage", 2}}, false},
      {"no program to ask with: Yes", {}, {}, true},
  };
  for (const Case &c : cases) {
    std::vector<int> statuses;
    std::vector<std::string> expected;
    for (const auto &[program, status] : c.boxes) {
      expected.push_back(program);
      statuses.push_back(status);
    }
    // Built inside the loop, so every case gets its own folder and log, and PATH is restored at
    // the end of each iteration.
    const DialogPrograms programs(c.installed, statuses);
    EXPECT_EQ(dialog_yes_no("Unhandled Error # 53", "File not found"), c.yes) << c.name;
    EXPECT_EQ(programs.started(), expected) << c.name;
  }
}

// For dialog_ok, a 255 from zenity also falls through to xmessage, which is started once and
// answers 0.
TEST(DialogBox, ACriticalBoxThatZenityCannotShowGoesToXmessage) {
  const DialogPrograms programs({"zenity", "xmessage"}, {255, 0});
  dialog_ok("Unhandled Error # 11", "Division by zero");
  EXPECT_EQ(programs.started(), (std::vector<std::string>{"zenity", "xmessage"}));
}

// After process_end_waited, dialog_yes_no is expected to answer No without starting either script;
// the child reports the combined result only through its exit status.
TEST(DialogBoxDeathTest, ABoxOnceTheToolIsEndingIsNo) {
  // The end is for good, so it is tried in a process of its own.
  EXPECT_EXIT(
      {
        bool no_and_none_started = false;
        {
          const DialogPrograms programs({"zenity", "xmessage"}, {0, 0});
          process_end_waited();
          no_and_none_started = !dialog_yes_no("Unhandled Error # 53", "File not found") && programs.started().empty();
        }
        std::_Exit(no_and_none_started ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
