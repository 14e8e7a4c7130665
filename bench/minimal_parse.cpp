// The floor under any reload, as a program of its own:
//
//   velkaro_minimal_parse LOG
//
// Prints `floor_seconds S` (the whole parse of LOG, see minimal_parse.h),
// then the records and the checksum on lines of their own.

#include "minimal_parse.h"

#include <chrono>
#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LOG\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const MinimalParse parse = minimal_parse(argv[1]);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!parse.failure.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], parse.failure.c_str());
    return 1;
  }
  std::printf("floor_seconds %.4f\nrecords %lld\nchecksum %llu\n", seconds, static_cast<long long>(parse.records),
              static_cast<unsigned long long>(parse.checksum));
  return 0;
}
