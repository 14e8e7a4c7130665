// A thousand spoilt settings files and spot logs through the plotter on the
// headless layer, two reloads each: no crash and no hang, only the error
// boxes that the reader can give at the lines that read, and no file written.

#include "bad_files.h"
#include "support/plotter_scenario.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

constexpr uint32_t cases = 1000;

const std::map<int32_t, std::string> messages = {
    {6, "Overflow"},       {52, "Bad file name or number"}, {53, "File not found"},    {62, "Input past end of file"},
    {64, "Bad file name"}, {68, "Device unavailable"},      {70, "Permission denied"}, {75, "Path/File access error"},
    {76, "Path not found"}};

// The errors that each line of the reload may give.
std::set<int32_t> errors_of_line(int32_t line) {
  if (line == 146 || line == 243) return {53, 64, 68, 70, 75, 76}; // the opens
  if ((line >= 147 && line <= 153) || line == 244) return {52, 62, 70, 75};
  if (line == 248) return {6, 62, 70, 75}; // a record, read only from an open log
  return {};
}

std::map<std::string, std::string> folder_contents(const std::string &folder) {
  std::map<std::string, std::string> contents;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    contents[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents;
}

class BadFilesCase : public PlotterScenario, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(BadFilesCase, GivesOnlySpecifiedBoxesAndWritesNothing) {
  const BadFiles files = bad_files(GetParam());
  write("Velkaro.SET", files.settings);
  write("spots.txt", files.log);
  const auto before = folder_contents(folder.path());
  escape_in_pass(101);
  run();
  for (const ErrorBox &box : error_boxes()) {
    EXPECT_TRUE(errors_of_line(box.line).count(box.number) == 1) << "unexpected box " << box;
    const auto message = messages.find(box.number);
    if (message != messages.end()) {
      EXPECT_EQ(box.message, message->second) << box;
    }
  }
  EXPECT_EQ(folder_contents(folder.path()), before) << "the folder changed";
  // Ended by the Escape of pass 101 and the key at the prompt.
  EXPECT_EQ(text_at(30, 1, 25), "Press any key to continue");
  EXPECT_EQ(backend->exit_code, 0);
}

std::string case_name(const ::testing::TestParamInfo<uint32_t> &test) {
  std::string name = "case" + std::to_string(test.param) + "_" + damage_name(damage_of_case(test.param));
  for (char &c : name)
    if (c == ' ' || c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BadFilesCase, ::testing::Range(0u, cases), case_name);

} // namespace
