/*
 * Starts a private Xvfb, connects to it, and spawns programs whose DISPLAY points at it. The
 * constructor reads the display number that Xvfb writes to a pipe and opens the connection; `ok()`
 * is false until both have happened. Window lookups, size checks and child waits go through
 * `poll_until`, which retries every 20 ms until a deadline. `screenshot` and `run` start helper
 * programs through `spawn_on_display`, as `ChildProgram` does, whose output and errors go to
 * temporary files that are read back whole on each check. After `server_end` the session must make
 * no X request.
 */
#include "harness/x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The parent's environment, copied into every spawned program with its DISPLAY entry replaced.
extern char **environ;

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

// The header holds the connection as `void *` so it needs no X headers; this turns it back into a
// `Display`.
Display *x(void *connection) { return static_cast<Display *>(connection); }

// Polls `ready` until it holds or the time is up.
bool poll_until(int timeout_ms, const std::function<bool()> &ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // `ready` is tried before the deadline is checked, so even a timeout of 0 checks once.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(poll_interval);
  }
}

// Only the root's direct children are searched, so this finds top-level windows that no window
// manager has reparented. It returns the first mapped one whose name equals `title` exactly, or 0.
unsigned long window_find(Display *display, const std::string &title) {
  Window root = 0;
  Window parent = 0;
  Window *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    // Only a mapped window takes the focus and the keys a test sends.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    char *name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A file that cannot be opened gives an empty string.
std::string file_text(const std::string &path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process id and a counter keep names apart across processes and across calls: pid 4242 asking
// a second time for "errors" gets /tmp/velkaro-errors-4242-2.
std::string temporary_path(const std::string &stem) {
  static int counter = 0;
  const char *folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr ? folder : "/tmp") + "/velkaro-" + stem + "-" + std::to_string(getpid()) + "-" +
         std::to_string(++counter);
}

} // namespace

pid_t spawn_on_display(const std::vector<std::string> &argv, const std::string &display_name,
                       const std::string &output_path, const std::string &errors_path) {
  std::vector<std::string> environment;
  // Every DISPLAY entry is dropped before the given one is added, so the child sees exactly one.
  for (char **e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
  environment.push_back("DISPLAY=" + display_name);
  std::vector<char *> envp;
  for (std::string &e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  // posix_spawnp takes `char *`, so the arguments are copied; `args` and `envp` point into these
  // strings, which must outlive the spawn.
  std::vector<std::string> args_storage = argv;
  std::vector<char *> args;
  for (std::string &a : args_storage) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncated, so each child's captured output starts empty.
  if (!output_path.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!errors_path.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The signals that end a program as a desktop would start it: not ignored
  // because the tests happen to run under nohup.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, number);
  posix_spawnattr_setsigdefault(&attributes, &ending);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // A successful spawn never yields pid 0, so 0 can mean failure.
  return failed == 0 ? pid : 0;
}

XSession::XSession() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  const std::string fd = std::to_string(pipe_ends[1]);
  // `-displayfd` makes Xvfb write its display number to this descriptor once it accepts
  // connections.
  std::vector<std::string> argv_storage = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
  std::vector<char *> argv;
  for (std::string &a : argv_storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Xvfb gets only the write end.
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that the read below sees end of file if Xvfb exits without
  // writing.
  close(pipe_ends[1]);
  if (failed != 0) {
    server_ = 0;
    close(pipe_ends[0]);
    return;
  }
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  char c = 0;
  while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(pipe_ends[0]);
  // With no number, `connection_` stays null and `ok()` is false, but `server_` is still set, so
  // the destructor still ends the server.
  if (number.empty()) return;
  display_name_ = ":" + number;
  connection_ = XOpenDisplay(display_name_.c_str());
}

XSession::~XSession() {
  // The connection is closed while the server can still answer, then the server is stopped and
  // reaped.
  if (connection_ != nullptr) XCloseDisplay(x(connection_));
  if (server_ != 0) {
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
  }
}

void XSession::server_end() {
  kill(server_, SIGKILL);
  int status = 0;
  waitpid(server_, &status, 0);
  server_ = 0;
  // Closing the connection now would ask the server for its last replies,
  // and Xlib ends a process whose server does not answer. Kept where the
  // leak checker still reaches it.
  static auto *abandoned = new std::vector<void *>();
  abandoned->push_back(connection_);
  connection_ = nullptr;
}

unsigned long XSession::window_wait(const std::string &title, int timeout_ms) {
  unsigned long found = 0;
  // On timeout `found` keeps the last result, which is 0.
  poll_until(timeout_ms, [&] {
    found = window_find(x(connection_), title);
    return found != 0;
  });
  return found;
}

std::pair<int, int> XSession::size_wait(unsigned long window, int width, int height, int timeout_ms) {
  XWindowAttributes attributes{};
  // If the size never matches, the last attributes read are returned; they stay zero if none could
  // be read.
  poll_until(timeout_ms, [&] {
    XGetWindowAttributes(x(connection_), window, &attributes);
    return attributes.width == width && attributes.height == height;
  });
  return {attributes.width, attributes.height};
}

void XSession::close_button(unsigned long window) {
  Display *display = x(connection_);
  XEvent event{};
  // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW, sent straight to the window with no event
  // mask so only its owner receives it; XFlush sends it at once.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

void XSession::key_repeat(int delay_ms, int interval_ms) {
  Display *display = x(connection_);
  XkbSetAutoRepeatRate(display, XkbUseCoreKbd, static_cast<unsigned>(delay_ms), static_cast<unsigned>(interval_ms));
  // XSync waits until the server has applied the rate, so keys sent afterwards repeat at it.
  XSync(display, False);
}

std::vector<uint32_t> XSession::screenshot(unsigned long window, int &width, int &height) {
  const std::string path = temporary_path("shot") + ".ppm";
  width = height = 0;
  // Without a window manager the window may stand partly off the screen,
  // and import takes only what is on it.
  XMoveWindow(x(connection_), window, 0, 0);
  XSync(x(connection_), False);
  if (run({"import", "-window", std::to_string(window), "-depth", "8", "ppm:" + path}) != 0) return {};
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::vector<uint32_t> pixels;
  // Only 8-bit P6 is accepted; anything else gives no pixels, though `width` and `height` may
  // already be set.
  if (magic != "P6" || maximum != 255) return pixels;
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Each three bytes pack into one pixel: 0x12, 0x34, 0x56 give 0x123456.
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    pixels.push_back(static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
  std::remove(path.c_str());
  return pixels;
}

int XSession::run(const std::vector<std::string> &argv) {
  const pid_t pid = spawn_on_display(argv, display_name_);
  if (pid == 0) return -1;
  int status = 0;
  // waitpid is tried again whenever it fails, as when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0) {
  }
  // A program ended by a signal, or one that could not start, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file names are fixed before the spawn, so `output` and `errors` work even when `pid_` is 0.
ChildProgram::ChildProgram(const std::vector<std::string> &argv, const std::string &display_name)
    : output_path_(temporary_path("output")), errors_path_(temporary_path("errors")) {
  pid_ = spawn_on_display(argv, display_name, output_path_, errors_path_);
}

ChildProgram::~ChildProgram() {
  // A child whose exit `exit_wait` has seen is already reaped, so only an unseen one is killed and
  // reaped here.
  if (pid_ != 0 && !exit_code_) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // The child's standard error is echoed to the test's before the files are removed.
  std::fputs(errors().c_str(), stderr);
  std::remove(output_path_.c_str());
  std::remove(errors_path_.c_str());
}

std::optional<int> ChildProgram::exit_wait(int timeout_ms) {
  if (pid_ == 0) return std::nullopt;
  poll_until(timeout_ms, [&] {
    int status = 0;
    // Once an exit code is stored, waitpid is not asked again for a child it has already reaped.
    if (exit_code_ || waitpid(pid_, &status, WNOHANG) != pid_) return exit_code_.has_value();
    // A child ended by a signal gets 128 plus its number: SIGKILL (9) gives 137.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  });
  return exit_code_;
}

bool ChildProgram::output_wait(const std::string &text, int timeout_ms) {
  // The whole output file is read again on every 20 ms poll.
  return poll_until(timeout_ms, [&] { return output().find(text) != std::string::npos; });
}

std::string ChildProgram::output() const { return file_text(output_path_); }

std::string ChildProgram::errors() const { return file_text(errors_path_); }
