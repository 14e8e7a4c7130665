// Log paths that name something other than a file: the reload must leave a
// program waiting on a FIFO waiting, and give a serial port back its line
// settings when it closes the port.

#include "platform/files/detail/serial_port.h"
#include "support/plotter_scenario.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <optional>
#include <sstream>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using ::testing::ElementsAreArray;

namespace {

// A log writer that waits in open() until a reader opens its FIFO.
class WaitingWriter {
public:
  explicit WaitingWriter(std::string path) : path_(std::move(path)) {
    ::mkfifo(path_.c_str(), 0600);
    thread_ = std::thread([this] {
      task_ = static_cast<pid_t>(::syscall(SYS_gettid));
      const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (descriptor >= 0) ::close(descriptor);
    });
  }
  // The reader it waits for comes, and it ends.
  ~WaitingWriter() {
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_.join();
    if (reader >= 0) ::close(reader);
  }

  // Whether it is blocked in open(). A reader that opens the FIFO wakes it
  // before that reader's own open() returns, so once a program has opened
  // the FIFO the answer is false.
  bool waiting() const {
    const pid_t task = task_;
    if (task == 0) return false;
    std::ifstream call("/proc/self/task/" + std::to_string(task) + "/syscall");
    long number = -1;
    return call >> number && number == SYS_openat;
  }
  // Waits until it is blocked in open(), as long as a slow machine may need.
  bool wait_until_waiting() const {
    for (int tries = 0; tries < 20000 && !waiting(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return waiting();
  }

private:
  std::string path_;
  std::atomic<pid_t> task_{0};
  std::thread thread_;
};

// A pseudo-terminal standing in for the serial device, with a descriptor of
// the test's own on its device side to read the line settings through.
class PseudoTerminal {
public:
  PseudoTerminal() {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) return;
    device_ = ::ptsname(controller_);
    watcher_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PseudoTerminal() {
    if (watcher_ >= 0) ::close(watcher_);
    if (controller_ >= 0) ::close(controller_);
  }
  bool ok() const { return watcher_ >= 0; }
  const std::string &device() const { return device_; }

  // The line settings, written out so that a difference shows in a failure.
  std::string settings() const {
    termios mode{};
    if (::tcgetattr(watcher_, &mode) != 0) return "unreadable";
    std::ostringstream out;
    out << std::hex << "iflag " << mode.c_iflag << " oflag " << mode.c_oflag << " cflag " << mode.c_cflag << " lflag "
        << mode.c_lflag << " speed " << ::cfgetispeed(&mode) << "/" << ::cfgetospeed(&mode) << " cc";
    for (const cc_t c : mode.c_cc) out << ' ' << static_cast<int>(c);
    return out.str();
  }
  bool raw() const {
    termios mode{};
    return ::tcgetattr(watcher_, &mode) == 0 && (mode.c_lflag & (ICANON | ECHO)) == 0;
  }

private:
  int controller_ = -1;
  int watcher_ = -1;
  std::string device_;
};

enum class Kind { fifo_with_writer, socket, device, serial_port };

struct Case {
  std::string name;
  Kind kind;
  std::deque<bool> answers;
  std::vector<ErrorBox> boxes;
};
void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

const ErrorBox not_a_file{75, 243, "Path/File access error"};
const ErrorBox not_open{52, 244, "Bad file name or number"};
const ErrorBox nothing_waiting{62, 244, "Input past end of file"};

class LogPathKind : public PlotterScenario, public ::testing::WithParamInterface<Case> {
protected:
  void TearDown() override {
    serial_port_device_stem_for_tests("");
    if (socket_ >= 0) ::close(socket_);
    PlotterScenario::TearDown();
  }

  // Makes the kind of thing the log path names; gives the path.
  std::string make(Kind kind) {
    switch (kind) {
    case Kind::fifo_with_writer:
      writer.emplace(folder.path("spots.fifo"));
      EXPECT_TRUE(writer->wait_until_waiting());
      return "spots.fifo";
    case Kind::socket: {
      socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, folder.path("spots.sock").c_str(), sizeof address.sun_path - 1);
      EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
      return "spots.sock";
    }
    case Kind::device:
      return "/dev/zero";
    case Kind::serial_port:
      std::filesystem::create_symlink(terminal.device(), folder.path("ttyS0"));
      serial_port_device_stem_for_tests(folder.path("ttyS"));
      return "COM1:";
    }
    return "";
  }

  std::optional<WaitingWriter> writer;
  PseudoTerminal terminal;

private:
  int socket_ = -1;
};

TEST_P(LogPathKind, IsReadOnlyWhenItIsAFileOrASerialPort) {
  const Case &c = GetParam();
  ASSERT_TRUE(terminal.ok());
  write_settings(make(c.kind), {"QX1AB", "QX2CD", "QX3EF", "QX4GH", "QX5IJ", "QX6KL"});
  const std::string settings_before = terminal.settings();
  bool raw_while_open = false;
  backend->on_box = [&](const HeadlessBackend::Box &) { raw_while_open = raw_while_open || terminal.raw(); };
  backend->box_answers = c.answers;
  escape_in_pass(2);
  run();

  EXPECT_THAT(error_boxes(), ElementsAreArray(c.boxes));
  EXPECT_EQ(backend->exit_code, 0);
  if (writer) {
    EXPECT_TRUE(writer->waiting()) << "the reload released the waiting writer";
  }
  // The port was set up for reading, and every way of closing it gives its settings back.
  EXPECT_EQ(raw_while_open, c.kind == Kind::serial_port);
  EXPECT_EQ(terminal.settings(), settings_before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LogPathKind,
    ::testing::Values(Case{"FifoWithAWriterWaiting", Kind::fifo_with_writer, {}, {not_a_file, not_open}},
                      Case{"Socket", Kind::socket, {}, {not_a_file, not_open}},
                      Case{"Device", Kind::device, {}, {not_a_file, not_open}},
                      Case{"SerialPortClosedAtTheEndOfThePass", Kind::serial_port, {}, {nothing_waiting}},
                      Case{"SerialPortClosedByTheShutdown", Kind::serial_port, {false}, {nothing_waiting}}),
    CaseName{});

} // namespace
