/*
 * Turns "COMn:" names into a device path and line settings, and opens that device raw for reading.
 * serial_port_named checks the form, and serial_port_parse reads the port number and up to four
 * comma-separated options into a device and SerialSettings. serial_port_open saves the device's
 * termios before applying the settings. The saved settings are kept both in the before_close
 * closure, which restores them when the InputFile closes, and in the open_ports table, which
 * serial_ports_give_back walks to restore them without closing anything. device_stem is shared
 * state that tests redirect.
 */
#include "platform/files/detail/serial_port.h"

#include "platform/files/detail/file_kind.h"
#include "platform/runtime/errors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t highest_port = 255;

constexpr const char *default_device_stem = "/dev/ttyS";
std::string device_stem = default_device_stem;

struct Speed {
  std::string_view text;
  speed_t code;
};

// Only exact texts match, so "09600" or "9600 " is rejected.
constexpr Speed speeds[] = {
    {"50", B50},     {"75", B75},       {"110", B110},     {"134", B134},     {"150", B150},       {"200", B200},
    {"300", B300},   {"600", B600},     {"1200", B1200},   {"1800", B1800},   {"2400", B2400},     {"4800", B4800},
    {"9600", B9600}, {"19200", B19200}, {"38400", B38400}, {"57600", B57600}, {"115200", B115200}, {"230400", B230400},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Always gives at least one field: "" gives {""}, and "9600,,7" gives {"9600", "", "7"}.
std::vector<std::string_view> split_at_commas(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

bool parse_speed(std::string_view field, speed_t &speed) {
  for (const Speed &s : speeds) {
    if (s.text == field) {
      speed = s.code;
      return true;
    }
  }
  return false;
}

bool parse_parity(std::string_view field, char &parity) {
  if (field.size() != 1) return false;
  const char p = upper(field[0]);
  if (p != 'N' && p != 'E' && p != 'O') return false;
  parity = p;
  return true;
}

bool parse_digit(std::string_view field, int low, int high, int &value) {
  if (field.size() != 1 || !is_digit(field[0]) || field[0] - '0' < low || field[0] - '0' > high) return false;
  value = field[0] - '0';
  return true;
}

// A field's position gives its meaning. An empty field keeps the default from SerialSettings, so
// ",E" sets only the parity, and "" (from "COM1:") keeps all of them.
bool parse_options(std::string_view options, SerialSettings &settings) {
  const std::vector<std::string_view> fields = split_at_commas(options);
  if (fields.size() > 4) return false;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;
    bool good = false;
    if (i == 0) good = parse_speed(fields[i], settings.speed);
    if (i == 1) good = parse_parity(fields[i], settings.parity);
    if (i == 2) good = parse_digit(fields[i], 5, 8, settings.data_bits);
    if (i == 3) good = parse_digit(fields[i], 1, 2, settings.stop_bits);
    if (!good) return false;
  }
  return true;
}

// parse_options lets through only 5 to 8, so the default case stands for 8.
tcflag_t character_size(int data_bits) {
  switch (data_bits) {
  case 5:
    return CS5;
  case 6:
    return CS6;
  case 7:
    return CS7;
  default:
    return CS8;
  }
}

// The ports open and the settings each had, for serial_ports_give_back,
// which may run on another thread while the program thread opens or closes
// one: a slot's descriptor (-1: free) is set once its settings are in it.
// Only the program thread opens and closes files, and it reads one at a time.
struct OpenPort {
  std::atomic<int> descriptor{-1};
  termios saved{};
};
// When all eight slots are taken, open_port_note stores nothing, and that port is then restored
// only by its own before_close.
std::array<OpenPort, 8> open_ports;

void open_port_note(int descriptor, const termios &saved) {
  for (OpenPort &port : open_ports) {
    if (port.descriptor.load() != -1) continue;
    port.saved = saved;
    port.descriptor.store(descriptor);
    return;
  }
}

// Matches by descriptor value and frees every slot holding it.
void open_port_forget(int descriptor) {
  for (OpenPort &port : open_ports)
    if (port.descriptor.load() == descriptor) port.descriptor.store(-1);
}

} // namespace

bool serial_port_named(std::string_view name) {
  // Five bytes is the shortest form, "COM1:"; "COM:" and "COM1" fail.
  if (name.size() < 5 || upper(name[0]) != 'C' || upper(name[1]) != 'O' || upper(name[2]) != 'M') return false;
  size_t i = 3;
  while (i < name.size() && is_digit(name[i])) ++i;
  return i > 3 && i < name.size() && name[i] == ':';
}

SerialPort serial_port_parse(std::string_view name) {
  SerialPort port;
  int32_t number = 0;
  size_t i = 3;
  // The loop stops at the colon that serial_port_named guarantees after the digits. Capping at 256
  // keeps long digit runs from overflowing, so "COM99999:" gives 256 and is rejected, as "COM0:"
  // is.
  for (; is_digit(name[i]); ++i) number = std::min(number * 10 + (name[i] - '0'), highest_port + 1);
  if (number < 1 || number > highest_port || !parse_options(name.substr(i + 1), port.settings)) {
    port.error = error_bad_file_name;
    return port;
  }
  // Port n is device n - 1: "COM1:" reads /dev/ttyS0.
  port.device = device_stem + std::to_string(number - 1);
  return port;
}

OpenedFile serial_port_open(const std::string &device, const SerialSettings &settings) {
  OpenedFile opened;
  opened.regular = false;
  opened.error = error_device_unavailable;
  // Only a character device is opened under a port's name.
  const FoundFile file(device);
  // kind() is 0 when nothing was found, so a missing device fails here as well.
  if (file.kind() != S_IFCHR) return opened;
  // O_NONBLOCK keeps the open and each read from waiting, and a read with nothing waiting then
  // fails with EAGAIN, which InputFile takes as the end for now. O_NOCTTY keeps the port from
  // becoming the controlling terminal.
  const int descriptor = file.open(O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return opened;
  termios saved{};
  if (::tcgetattr(descriptor, &saved) != 0) {
    ::close(descriptor);
    return opened;
  }
  termios mode = saved;
  ::cfmakeraw(&mode);
  // cfmakeraw leaves its own size and parity bits, so they are cleared before the settings are
  // applied.
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
  // CLOCAL ignores the modem control lines and CREAD turns the receiver on.
  mode.c_cflag |= CLOCAL | CREAD | character_size(settings.data_bits);
  if (settings.parity != 'N') mode.c_cflag |= PARENB;
  if (settings.parity == 'O') mode.c_cflag |= PARODD;
  if (settings.stop_bits == 2) mode.c_cflag |= CSTOPB;
  // With both zero, a read returns at once with whatever bytes are waiting, possibly none.
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  if (::cfsetspeed(&mode, settings.speed) != 0 || ::tcsetattr(descriptor, TCSANOW, &mode) != 0) {
    ::close(descriptor);
    return opened;
  }
  // The device is shared with the programs that use it after the tool: it
  // gets back the settings it had.
  open_port_note(descriptor, saved);
  // Captures the saved settings by value. The closure runs in InputFile's destructor before the
  // descriptor closes, restoring the line and freeing the slot.
  opened.before_close = [saved](int closing) {
    ::tcsetattr(closing, TCSANOW, &saved);
    open_port_forget(closing);
  };
  opened.descriptor = descriptor;
  opened.error = 0;
  return opened;
}

void serial_ports_give_back() {
  for (OpenPort &port : open_ports) {
    const int descriptor = port.descriptor.load();
    // Restores only; each port stays open and keeps its slot until its own close.
    if (descriptor != -1) ::tcsetattr(descriptor, TCSANOW, &port.saved);
  }
}

void serial_port_device_stem_for_tests(const std::string &stem) {
  // An empty stem puts back /dev/ttyS.
  device_stem = stem.empty() ? default_device_stem : stem;
}
