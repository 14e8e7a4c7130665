#pragma once

#include <cstdint>
#include <string>

// Settings files and spot logs spoilt in the ways that files on a real disk
// get spoilt, generated from a case number so that every run sees the same
// files and a failing case can be run alone.

enum class Damage { truncated, random_bytes, ctrl_z, huge_numbers, long_lines, open_quotes, nul_bytes, mixed };
inline constexpr int damage_kinds = 8;

struct BadFiles {
  Damage damage;
  std::string settings; // "Velkaro.SET"
  std::string log;      // "spots.txt", the log that a sound settings file names
};

inline Damage damage_of_case(uint32_t number) { return static_cast<Damage>(number % damage_kinds); }

// Case `number` spoils the settings file, the log or both (in turn) with one
// kind of damage, damage_of_case(number).
BadFiles bad_files(uint32_t number);

const char *damage_name(Damage damage);
