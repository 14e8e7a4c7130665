// Stands in for an editor or a terminal (called through links named as
// them): records its parent, its blocked signals, whether it got the probe's
// descriptor, and its arguments, each ended by a NUL byte, then ends.

#include "editor/editor_probe.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string status_field(const std::string &name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":\t", 0) == 0) return line.substr(name.size() + 2);
  return "";
}

} // namespace

int main(int argc, char **argv) {
  const char *records = std::getenv(records_variable);
  if (records == nullptr) return 2;
  const std::string name = std::string(argv[0]).substr(std::string(argv[0]).find_last_of('/') + 1);
  const std::string record = std::string(records) + "/" + name;
  {
    std::ofstream out(record + ".part", std::ios::binary);
    out << getppid() << '\0' << status_field("SigBlk") << '\0' << (fcntl(probe_descriptor, F_GETFD) != -1) << '\0';
    for (int i = 1; i < argc; ++i) out << argv[i] << '\0';
  }
  // Whole or not at all for whoever waits for it.
  return std::rename((record + ".part").c_str(), record.c_str()) == 0 ? 0 : 1;
}
