#pragma once

#include <cstdint>
#include <string>

// The floor under any reload: the least work that reading a spot log and
// placing its spots can be. It reads the file in 1 MiB blocks, finds the
// commas and line ends with SIMD masks (AVX2 where the processor has it),
// drops the first item, and for every record of six items parses the time's
// hours and minutes and the SNR and places x and y as the chart does.
// Nothing is printed or drawn; a checksum of the places keeps the work from
// being optimised away.
struct MinimalParse {
  std::string failure; // empty when the log was read to its end
  int64_t records = 0;
  uint64_t checksum = 0;
};

MinimalParse minimal_parse(const char *path);
