#pragma once

#include "support/temp_folder.h"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A desktop of the test's own in a temporary folder: configuration and data
// folders, a home, and a folder of programs first on PATH where the fake
// editor stands as "editor", "other-editor" and "x-terminal-emulator". The
// editor probe runs in it as a process of its own, since GIO keeps what it
// has read of these folders for the life of a process.
class EditorWorld {
public:
  EditorWorld();

  const TempFolder &root() const { return root_; }
  // An application's desktop file, listed for `type` in the cache of types
  // that the desktop keeps beside its applications; its path.
  std::string application(const std::string &id, const std::string &exec, const std::string &type = "text/plain",
                          const std::string &more = "");
  // The user's default application for plain text.
  void default_for_plain_text(const std::string &id) const;
  // A FIFO in place of a file.
  void fifo(const std::string &name) const;

  struct Run {
    pid_t probe = 0;
    int exit_code = -1;
    // The starts asked of the runner and whether they went, as the probe told them.
    std::vector<std::string> starts;
  };
  // Runs `command` as the tool's menu does, from `folder` below the root.
  Run run(const std::string &folder, const std::string &command) const;

  struct Record {
    pid_t parent = 0;
    std::string blocked; // SigBlk, in hexadecimal
    bool descriptor = true;
    std::vector<std::string> arguments;
  };
  // The fake's record when it was called as `program`, waited for; nothing
  // when it did not come.
  std::optional<Record> record(const std::string &program) const;

  // Whether any file in the world is named `name`.
  bool holds_file_named(const std::string &name) const;

private:
  TempFolder root_;
  std::map<std::string, std::string> applications_of_type_;
};
