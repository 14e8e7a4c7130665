#pragma once

#include "platform/files/detail/input_file.h"

#include <string>
#include <string_view>
#include <termios.h>

// "COMn:" names serial port n, read through the device /dev/ttyS(n-1). After
// the colon may follow, separated by commas and each of them optional: the
// speed in bits per second, the parity (N, E or O), the data bits (5 to 8)
// and the stop bits (1 or 2).
struct SerialSettings {
  speed_t speed = B9600;
  char parity = 'N';
  int data_bits = 8;
  int stop_bits = 1;
};

struct SerialPort {
  std::string device;
  SerialSettings settings;
  int32_t error = 0; // error_bad_file_name when the port number or an option is bad
};

// COM in any case, then digits and a colon.
bool serial_port_named(std::string_view name);

// The port and settings of a name that serial_port_named accepts.
SerialPort serial_port_parse(std::string_view name);

// Opens the device for reading, raw, without waiting for bytes; its line
// settings as they were are put back when it closes. The error is
// error_device_unavailable when it is no character device or cannot be
// opened or set up.
OpenedFile serial_port_open(const std::string &device, const SerialSettings &settings);

// Gives every port still open the settings it had before the tool set it
// up, leaving it open: for an end of the tool that cannot wait for the
// ports' own closing. Takes no lock that a blocked thread could hold.
void serial_ports_give_back();

// For tests: port n is the device `stem` followed by n - 1 (empty: /dev/ttyS).
void serial_port_device_stem_for_tests(const std::string &stem);
