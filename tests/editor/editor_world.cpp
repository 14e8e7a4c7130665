/*
 * Builds the test's own desktop in a temporary folder and runs the editor probe in it. The
 * constructor makes the folders and links the fake editor under its three names; application and
 * default_for_plain_text write the desktop files, the type cache and the defaults that GIO reads.
 * run forks the probe with a controlled environment, reads its lines until it reports that the
 * command returned, then closes its input so that it exits, and reaps it. record waits for the
 * fake editor's record file and parses its NUL-ended fields.
 */
#include "editor/editor_world.h"

#include "editor/editor_probe.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Hang guards, not timings: a loaded machine may be slow, never this slow.
constexpr int hang_guard_ms = 20000;

// Text after the last separator is dropped: "a\nb\n" gives {"a", "b"}, but "a\nb" gives only
// {"a"}.
std::vector<std::string> split_at(const std::string &text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The probe's environment: the world's folders, and the sanitizers' options
// of the test's own run.
std::vector<std::string> probe_environment(const TempFolder &root) {
  std::vector<std::string> environment = {"HOME=" + root.path("home"),
                                          "XDG_CONFIG_HOME=" + root.path("config"),
                                          "XDG_CONFIG_DIRS=" + root.path("no-config"),
                                          "XDG_DATA_HOME=" + root.path("data"),
                                          "XDG_DATA_DIRS=" + root.path("no-data"),
                                          "PATH=" + root.path("bin") + ":/usr/bin:/bin",
                                          std::string(records_variable) + "=" + root.path("records")};
  for (char **e = environ; *e != nullptr; ++e)
    for (const char *kept : {"ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS=", "TSAN_OPTIONS="})
      if (std::strncmp(*e, kept, std::strlen(kept)) == 0) environment.emplace_back(*e);
  return environment;
}

// The pointers point into `strings`, which must outlive them and stay unchanged; the closing null
// is what execve needs.
std::vector<char *> c_strings(std::vector<std::string> &strings) {
  std::vector<char *> pointers;
  for (std::string &s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The probe's lines up to the one that says the command returned.
std::vector<std::string> probe_lines(int output) {
  const std::string returned = std::string(probe_returned) + "\n";
  std::string text;
  pollfd ready{output, POLLIN, 0};
  while (text.find(returned) == std::string::npos) {
    // Both this poll timeout and an early end of output give a single marker line rather than a
    // hang.
    if (poll(&ready, 1, hang_guard_ms) <= 0) return {"(no answer)"};
    char buffer[256];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got <= 0) return {"(ended early) " + text};
    text.append(buffer, static_cast<size_t>(got));
  }
  std::vector<std::string> lines = split_at(text, '\n');
  // Drops the last whole line, which is the one that says the command returned.
  lines.pop_back();
  return lines;
}

} // namespace

EditorWorld::EditorWorld() {
  for (const char *folder : {"bin", "records", "config", "data/applications", "home"})
    fs::create_directories(root_.path(folder));
  for (const char *name : {"editor", "other-editor", "x-terminal-emulator"})
    fs::create_symlink(VELKARO_FAKE_EDITOR, root_.path(std::string("bin/") + name));
}

std::string EditorWorld::application(const std::string &id, const std::string &exec, const std::string &type,
                                     const std::string &more) {
  // Ids pile up per type and the whole cache is rewritten, so two text/plain applications give
  // "text/plain=fake.desktop;other.desktop;".
  applications_of_type_[type] += id + ";";
  std::string cache = "[MIME Cache]\n";
  for (const auto &[listed_type, ids] : applications_of_type_) cache += listed_type + "=" + ids + "\n";
  root_.write("data/applications/mimeinfo.cache", cache);
  return root_.write("data/applications/" + id, "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=" + exec +
                                                    "\nMimeType=" + type + ";\n" + more);
}

void EditorWorld::default_for_plain_text(const std::string &id) const {
  // Each call replaces the file, so only the last default stays.
  root_.write("config/mimeapps.list", "[Default Applications]\ntext/plain=" + id + ";\n");
}

void EditorWorld::fifo(const std::string &name) const { mkfifo(root_.path(name).c_str(), 0600); }

EditorWorld::Run EditorWorld::run(const std::string &folder, const std::string &command) const {
  Run run;
  fs::create_directories(root_.path(folder));
  int input[2];
  int output[2];
  // A failed pipe gives a Run with probe 0, exit code -1 and no starts.
  if (pipe(input) != 0 || pipe(output) != 0) return run;
  std::vector<std::string> environment = probe_environment(root_);
  // Everything the child needs is built before fork, so the child only calls dup2, close, chdir
  // and execve.
  std::vector<std::string> argv = {VELKARO_EDITOR_PROBE, command};
  std::vector<char *> envp = c_strings(environment);
  std::vector<char *> args = c_strings(argv);
  const std::string working = root_.path(folder);
  run.probe = fork();
  if (run.probe == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    for (const int end : {input[0], input[1], output[0], output[1]}) close(end);
    if (chdir(working.c_str()) == 0) execve(args[0], args.data(), envp.data());
    // Reached only when chdir or execve fails.
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  run.starts = probe_lines(output[0]);
  // A probe that never answered is killed, so that the waitpid below cannot hang.
  if (run.starts.size() == 1 && run.starts.front() == "(no answer)") kill(run.probe, SIGKILL);
  // Its input ends: the probe ends.
  close(input[1]);
  close(output[0]);
  int status = 0;
  // Retried until the child is reaped, for example after an interrupted wait.
  while (waitpid(run.probe, &status, 0) < 0) {
  }
  // A signal gives 128 plus its number, so SIGKILL (9) gives 137.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::optional<EditorWorld::Record> EditorWorld::record(const std::string &program) const {
  const std::string path = root_.path("records/" + program);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hang_guard_ms);
  // The editor starts detached and may write after the probe has gone. The fake renames a finished
  // file into place, so once the file exists it is whole.
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> fields = split_at(bytes, '\0');
  // The first three fields are the parent, the blocked-signal mask and the descriptor flag; the
  // arguments follow.
  if (fields.size() < 3) return std::nullopt;
  Record record;
  record.parent = static_cast<pid_t>(std::atol(fields[0].c_str()));
  record.blocked = fields[1];
  // The fake writes the flag as a stream bool, "1" or "0".
  record.descriptor = fields[2] != "0";
  record.arguments.assign(fields.begin() + 3, fields.end());
  return record;
}

bool EditorWorld::holds_file_named(const std::string &name) const {
  // Searches the whole root, including the working folders and records.
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root_.path()))
    if (entry.path().filename() == name) return true;
  return false;
}
