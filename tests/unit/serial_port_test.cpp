/*
 * Tests serial port names of the form COMn: followed by optional settings, and reading from an
 * opened port. serial_port_named decides whether a name is a port, and serial_port_parse turns it
 * into a device path and SerialSettings. serial_port_open gives an OpenedFile, whose descriptor is
 * registered with the file layer and then read through at_end, text and number.
 */
#include "platform/files/detail/serial_port.h"
#include "support/file_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

TEST(SerialPort, NamesAndOptions) {
  struct Case {
    std::string name;
    bool named;
    std::string device;
    speed_t speed;
    char parity;
    int data_bits;
    int stop_bits;
  };
  // COMn maps to ttyS with one less, ignoring leading zeros, so COM007 becomes ttyS6. Missing or
  // empty fields default to 9600 baud, parity N, 8 data bits and 1 stop bit. A name without a
  // number, without the colon or with another prefix is not a port.
  const Case cases[] = {
      {"COM1:", true, "/dev/ttyS0", B9600, 'N', 8, 1},
      {"com2:1200,e,7,2", true, "/dev/ttyS1", B1200, 'E', 7, 2},
      {"Com255:,o", true, "/dev/ttyS254", B9600, 'O', 8, 1},
      {"COM007:115200,,5", true, "/dev/ttyS6", B115200, 'N', 5, 1},
      {"COM:", false, "", 0, 0, 0, 0},
      {"COM1", false, "", 0, 0, 0, 0},
      {"COMX1:", false, "", 0, 0, 0, 0},
      {"CON1:", false, "", 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(serial_port_named(c.name), c.named) << c.name;
    if (!c.named) continue;
    const SerialPort port = serial_port_parse(c.name);
    EXPECT_EQ(port.error, 0) << c.name;
    EXPECT_EQ(port.device, c.device) << c.name;
    EXPECT_EQ(port.settings.speed, c.speed) << c.name;
    EXPECT_EQ(port.settings.parity, c.parity) << c.name;
    EXPECT_EQ(port.settings.data_bits, c.data_bits) << c.name;
    EXPECT_EQ(port.settings.stop_bits, c.stop_bits) << c.name;
  }
}

class SerialReading : public FileFixture {};

// A pseudo-terminal stands in for the serial device.
TEST_F(SerialReading, ItemsComeAsTheyArrive) {
  // posix_openpt, grantpt and unlockpt prepare the pair, and ptsname then gives the path of the
  // other end for serial_port_open.
  const int writer = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::grantpt(writer), 0);
  ASSERT_EQ(::unlockpt(writer), 0);
  const std::string device = ::ptsname(writer);

  SerialSettings settings;
  settings.speed = B1200;
  settings.parity = 'E';
  settings.data_bits = 7;
  const OpenedFile opened = serial_port_open(device, settings);
  ASSERT_EQ(opened.error, 0);
  // A pseudo-terminal keeps the speed and the raw mode, not the character format.
  termios mode{};
  ASSERT_EQ(::tcgetattr(opened.descriptor, &mode), 0);
  EXPECT_EQ(::cfgetispeed(&mode), static_cast<speed_t>(B1200));
  EXPECT_FALSE(mode.c_lflag & ICANON);
  // Registered as input file number 1, so that at_end, text and number read from this descriptor.
  layer_->files.open.push_back(std::make_unique<InputFile>(1, opened.descriptor, opened.regular));

  // With no byte written yet, at_end reports the end.
  EXPECT_TRUE(at_end());
  const std::string record = "QX1AB,-7\r\n";
  ASSERT_EQ(::write(writer, record.data(), record.size()), static_cast<ssize_t>(record.size()));
  pollfd ready{opened.descriptor, POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 10000), 1); // the terminal passes the bytes on asynchronously
  EXPECT_FALSE(at_end());
  // The comma ends the text item and CR LF ends the number, after which the port is at its end
  // again.
  EXPECT_EQ(text(), "QX1AB");
  EXPECT_EQ(number(), -7);
  EXPECT_TRUE(at_end());
  EXPECT_EQ(error(), 0);
  ::close(writer);
}

TEST(SerialPort, DeviceThatIsNoTerminalIsUnavailable) {
  // An existing device that is not a terminal and a missing one both give error 68.
  EXPECT_EQ(serial_port_open("/dev/null", SerialSettings{}).error, 68);
  EXPECT_EQ(serial_port_open("/dev/ttyS9999", SerialSettings{}).error, 68);
}

} // namespace
