#include "platform/system/detail/desktop_editor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view plain_text = "text/plain";

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string environment(const char *name, const std::string &fallback) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// The keys and values of one [section] of a desktop-style file; empty when
// the file or the section is missing.
std::map<std::string, std::string> section_read(const std::string &path, std::string_view section) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inside = line == "[" + std::string(section) + "]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inside || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    size_t value_start = equals + 1;
    while (value_start < line.size() && line[value_start] == ' ') ++value_start;
    values.emplace(std::move(key), line.substr(value_start));
  }
  return values;
}

std::string value_of(const std::map<std::string, std::string> &values, const std::string &key) {
  const auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

bool program_found(const std::string &name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  for (const std::string &folder : split(environment("PATH", "/usr/bin:/bin"), ':'))
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

// The escapes of a desktop file's string values: \s, \n, \t, \r and \\.
std::string unescape_string(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 's')
      out.push_back(' ');
    else if (next == 'n')
      out.push_back('\n');
    else if (next == 't')
      out.push_back('\t');
    else if (next == 'r')
      out.push_back('\r');
    else if (next == '\\')
      out.push_back('\\');
    else
      out.append({'\\', next});
  }
  return out;
}

// An Exec line as program arguments: blanks separate them, double quotes
// group, and inside quotes a backslash takes the next byte as it is.
std::vector<std::string> exec_words(std::string_view exec) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    for (; i < exec.size() && (quoted || exec[i] != ' '); ++i) {
      if (exec[i] == '"')
        quoted = !quoted;
      else if (quoted && exec[i] == '\\' && i + 1 < exec.size())
        word.push_back(exec[++i]);
      else
        word.push_back(exec[i]);
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The Exec line's field codes expanded for one file: %f, %F, %u and %U give
// the file (a path counts as a URL), %% a percent sign, and the others
// nothing. A program that takes no file is given it at the end all the same.
std::vector<std::string> exec_command(std::string_view exec, const std::string &file) {
  std::vector<std::string> argv;
  bool file_given = false;
  for (const std::string &word : exec_words(unescape_string(exec))) {
    std::string expanded;
    bool dropped = false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        expanded.push_back(word[i]);
        continue;
      }
      const char code = word[++i];
      if (code == '%') {
        expanded.push_back('%');
      } else if (std::string_view("fFuU").find(code) != std::string_view::npos) {
        expanded += file;
        file_given = true;
      } else {
        dropped = true;
      }
    }
    if (!expanded.empty() || !dropped) argv.push_back(std::move(expanded));
  }
  if (!file_given) argv.push_back(file);
  return argv;
}

// The commands of the application with this desktop file ID, when it is
// installed and can be run; the first file of that name found counts.
std::optional<std::vector<std::vector<std::string>>>
application_commands(const DesktopDirs &dirs, const std::string &id, const std::string &file) {
  for (const std::string &folder : dirs.data) {
    const std::string path = folder + "/applications/" + id;
    if (!std::filesystem::is_regular_file(path)) continue;
    const std::map<std::string, std::string> entry = section_read(path, "Desktop Entry");
    const std::string type = value_of(entry, "Type");
    const std::string exec = value_of(entry, "Exec");
    const std::string try_exec = value_of(entry, "TryExec");
    if ((!type.empty() && type != "Application") || value_of(entry, "Hidden") == "true" || exec.empty() ||
        (!try_exec.empty() && !program_found(try_exec)))
      return std::nullopt;
    const std::vector<std::string> argv = exec_command(exec, file);
    if (value_of(entry, "Terminal") != "true") return std::vector<std::vector<std::string>>{argv};
    std::vector<std::vector<std::string>> commands;
    for (const char *terminal : {"x-terminal-emulator", "xterm"}) {
      commands.push_back({terminal, "-e"});
      commands.back().insert(commands.back().end(), argv.begin(), argv.end());
    }
    return commands;
  }
  return std::nullopt;
}

// The first usable application of a list of desktop file IDs ("a;b;").
std::optional<std::vector<std::vector<std::string>>> first_application(const DesktopDirs &dirs, std::string_view ids,
                                                                       const std::string &file) {
  for (const std::string &id : split(ids, ';'))
    if (auto commands = application_commands(dirs, id, file)) return commands;
  return std::nullopt;
}

// The application lists in the order in which they take precedence: the
// user's and the system's configuration, then those beside the applications;
// in each folder the current desktop's list before the common one.
std::vector<std::string> application_lists(const DesktopDirs &dirs) {
  std::vector<std::string> folders = dirs.config;
  for (const std::string &folder : dirs.data) folders.push_back(folder + "/applications");
  std::vector<std::string> lists;
  for (const std::string &folder : folders) {
    for (const std::string &desktop : dirs.desktops) lists.push_back(folder + "/" + desktop + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
  }
  return lists;
}

// Desktop files that name plain text among their types, folder by folder,
// in byte order within each folder.
std::vector<std::string> applications_for_plain_text(const DesktopDirs &dirs) {
  std::vector<std::string> ids;
  for (const std::string &folder : dirs.data) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto &item : std::filesystem::directory_iterator(folder + "/applications", error))
      if (item.path().extension() == ".desktop") names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) {
      const std::vector<std::string> types =
          split(value_of(section_read(folder + "/applications/" + name, "Desktop Entry"), "MimeType"), ';');
      if (std::find(types.begin(), types.end(), plain_text) != types.end()) ids.push_back(name);
    }
  }
  return ids;
}

} // namespace

DesktopDirs desktop_dirs() {
  const std::string home = environment("HOME", "");
  DesktopDirs dirs;
  dirs.config.push_back(environment("XDG_CONFIG_HOME", home + "/.config"));
  for (const std::string &folder : split(environment("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
    dirs.config.push_back(folder);
  dirs.data.push_back(environment("XDG_DATA_HOME", home + "/.local/share"));
  for (const std::string &folder : split(environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
    dirs.data.push_back(folder);
  for (std::string desktop : split(environment("XDG_CURRENT_DESKTOP", ""), ':')) {
    std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    dirs.desktops.push_back(std::move(desktop));
  }
  return dirs;
}

std::vector<std::vector<std::string>> desktop_text_editor(const DesktopDirs &dirs, const std::string &file) {
  const std::string key(plain_text);
  // The default set for plain text, then the older lists of defaults and
  // the caches of which applications take which types.
  for (const std::string &list : application_lists(dirs))
    if (auto commands = first_application(dirs, value_of(section_read(list, "Default Applications"), key), file))
      return *commands;
  for (const std::string &folder : dirs.data) {
    if (auto commands = first_application(
            dirs, value_of(section_read(folder + "/applications/defaults.list", "Default Applications"), key), file))
      return *commands;
    if (auto commands = first_application(
            dirs, value_of(section_read(folder + "/applications/mimeinfo.cache", "MIME Cache"), key), file))
      return *commands;
  }
  for (const std::string &id : applications_for_plain_text(dirs))
    if (auto commands = application_commands(dirs, id, file)) return *commands;
  return {};
}
