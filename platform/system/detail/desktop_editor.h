#pragma once

#include <string>
#include <vector>

// The desktop's default application for plain text, found as desktops find
// it (the freedesktop base directories and MIME application lists), for a
// file that need not exist yet, which the opener of a file refuses.

// Where the desktop keeps its settings and its applications.
struct DesktopDirs {
  std::vector<std::string> config;   // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
  std::vector<std::string> data;     // $XDG_DATA_HOME, then $XDG_DATA_DIRS
  std::vector<std::string> desktops; // $XDG_CURRENT_DESKTOP, in lower case
};

// The directories as the environment names them, with the standard defaults.
DesktopDirs desktop_dirs();

// The commands that open `file` in the default application for text/plain,
// to be tried in order (an application that runs in a terminal gets one per
// terminal program); none when no application is found.
std::vector<std::vector<std::string>> desktop_text_editor(const DesktopDirs &dirs, const std::string &file);
