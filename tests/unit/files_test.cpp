/*
 * Checks opening, closing and end-of-file handling of input files through the FileFixture helpers
 * and the file_* calls. It covers the error each failed open raises and how names written with
 * other letter case or with backslashes are matched to files on disk. It also covers how at_end
 * follows a file that grows while open, and that a pending error stops every call except the end
 * test. A failed open must leave the open-file list empty, and closing files or dropping the layer
 * must give back every descriptor, counted in /proc/self/fd.
 */
#include "platform/files/detail/file_names.h"
#include "support/file_fixture.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

class Files : public FileFixture {};

// 53 means a missing file or an empty name, 76 a folder in the path that is missing or is a plain
// file, and 75 a folder or a FIFO. 52 means a file number below 1, and 54 mode 2. 64 means an
// embedded NUL or a malformed COM name, with port numbers 1 to 255 passing the name check. 68
// means a COM name that is well formed but has no device here.
TEST_F(Files, OpenFailuresRaiseTheirErrors) {
  folder.write("plain.txt", "x");
  ::mkfifo(folder.path("pipe").c_str(), 0600);
  struct Case {
    std::string name;
    int32_t number;
    int32_t mode;
    int32_t error;
  };
  const Case cases[] = {
      {folder.path("missing.txt"), 1, file_mode_input, 53},
      {"", 1, file_mode_input, 53},
      {folder.path("no folder/x.txt"), 1, file_mode_input, 76},
      {folder.path("plain.txt/x.txt"), 1, file_mode_input, 76},
      {folder.path(), 1, file_mode_input, 75},
      {folder.path("pipe"), 1, file_mode_input, 75},
      {folder.path("plain.txt"), 0, file_mode_input, 52},
      {folder.path("plain.txt"), -1, file_mode_input, 52},
      {folder.path("plain.txt"), 1, 2, 54},
      {folder.path("plain.txt") + "\0.hidden"s, 1, file_mode_input, 64},
      {"COM0:", 1, file_mode_input, 64},
      {"com256:", 1, file_mode_input, 64},
      {"COM99999999999999999999:", 1, file_mode_input, 64},
      {"COM1:9601", 1, file_mode_input, 64},
      {"COM1:9600,X", 1, file_mode_input, 64},
      {"COM1:9600,N,9", 1, file_mode_input, 64},
      {"COM1:9600,N,8,3", 1, file_mode_input, 64},
      {"COM1:,,,,", 1, file_mode_input, 64},
      {"COM1: 9600", 1, file_mode_input, 64},
      {"COM255:", 1, file_mode_input, 68}, // no such device here
      {"COM1", 1, file_mode_input, 53},    // without the colon an ordinary name
  };
  for (const Case &c : cases) {
    // Only name, mode and number vary between cases; the other arguments stay zero or empty.
    file_open(c.name, c.mode, 0, 0, c.number, 0, {});
    EXPECT_EQ(error(), c.error) << c.name;
    // A failed open must not leave an entry behind.
    EXPECT_TRUE(layer_->files.open.empty()) << c.name;
  }
}

// A second open on number 1 raises 55 and keeps the first file; the same second file then opens on
// number 2.
TEST_F(Files, NumberAlreadyOpenKeepsTheFirstFile) {
  open(folder.write("first", "one"));
  open(folder.write("second", "two"));
  EXPECT_EQ(error(), 55);
  open(folder.path("second"), 2);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(text(2), "two");
  EXPECT_EQ(text(1), "one");
}

using FilesDeathTest = Files;

TEST_F(FilesDeathTest, UnreadableFileIsPermissionDenied) {
  // Permission bits do not stop root, so the child gives up root first.
  const std::string path = folder.write("locked", "x");
  ::chmod(path.c_str(), 0);
  ::chmod(folder.path().c_str(), 0755);
  // The folder is opened to 0755 so that the file can still be reached after root is given up. The
  // child exits with 1 if setuid fails, and otherwise reports the error number as its exit status.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(1);
        open(path);
        std::_Exit(error());
      },
      testing::ExitedWithCode(70), "");
}

// Each path part is matched without regard to case, and backslashes act as separators. An exact
// match wins; otherwise the first match in byte order wins, so Twin.TXT finds TWIN.txt because 'T'
// sorts before 't'.
TEST_F(Files, NamesAreFoundAsTheProgramWritesThem) {
  folder.write("Velkaro.SET", "settings");
  folder.write("Data/Spots.txt", "spots");
  folder.write("twin.txt", "lower");
  folder.write("TWIN.txt", "upper");
  struct Case {
    std::string name;
    std::string item;
  };
  const Case cases[] = {
      {folder.path("Velkaro.set"), "settings"},
      {folder.path() + "\\data\\SPOTS.TXT", "spots"},
      {folder.path("twin.txt"), "lower"}, // as written wins
      {folder.path("Twin.TXT"), "upper"}, // else the first match in byte order
  };
  for (const Case &c : cases) {
    open(c.name);
    EXPECT_EQ(error(), 0) << c.name;
    EXPECT_EQ(text(), c.item) << c.name;
    layer_->files.close_all();
  }

  // A relative name resolves against the current folder, so the test moves into the folder and
  // restores the previous one before checking.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  open("VELKARO.set");
  std::filesystem::current_path(before);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(text(), "settings");

  // file_name_match_case gives 76 when a middle part is a file and 53 when only the last part is
  // missing.
  EXPECT_EQ(file_name_match_case(folder.path("data/spots.txt/x")).error, 76);
  EXPECT_EQ(file_name_match_case(folder.path("DATA/x")).error, 53);
}

// at_end looks at the file on disk at each call, so bytes appended after a comma or line end turn
// it false again.
TEST_F(Files, AtEndFollowsTheFileAsItGrows) {
  open_bytes("A,");
  EXPECT_EQ(text(), "A");
  EXPECT_TRUE(at_end());
  folder.append("f", "B\r\n");
  EXPECT_FALSE(at_end());
  EXPECT_EQ(text(), "B");
  EXPECT_TRUE(at_end());
  folder.append("f", "C");
  EXPECT_FALSE(at_end());
  EXPECT_EQ(text(), "C");
  // That read met the end; what comes after waits for the next open.
  EXPECT_TRUE(at_end());
  folder.append("f", ",D");
  EXPECT_TRUE(at_end());
  EXPECT_EQ(error(), 0);
}

// A record appended after the header was read is still reached by the loop, which stops only when
// at_end turns true.
TEST_F(Files, RecordAppendedWhileReadingIsRead) {
  open_bytes("Spot log\r\nCALLA,p,07:45,q,-12,r\r\n");
  EXPECT_EQ(text(), "Spot log");
  folder.append("f", "CALLB,p,12:30,q,3,r\r\n");
  std::vector<std::string> calls;
  while (!at_end()) {
    calls.push_back(text());
    // The rest of each record is read and dropped; number() takes the fifth item.
    text(), text(), text(), number(), text();
  }
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"CALLA", "CALLB"}));
}

// A Ctrl-Z as the first byte puts the file at its end from the start. The open raises nothing, and
// the first read gives empty text and 62.
TEST_F(Files, CtrlZFirstIsTheEnd) {
  open_bytes("\x1a"
             "CALLA,p");
  EXPECT_EQ(error(), 0);
  EXPECT_TRUE(at_end());
  EXPECT_EQ(text(), "");
  EXPECT_EQ(error(), 62);
  EXPECT_TRUE(at_end());
}

// An empty file is at its end only until something is appended.
TEST_F(Files, EmptyFileMayStillGrow) {
  open_bytes("");
  EXPECT_TRUE(at_end());
  folder.append("f", "x");
  EXPECT_FALSE(at_end());
  EXPECT_EQ(text(), "x");
}

// With no file 1 open, the text read, number(), the end test and a typed number read each raise
// 52, giving 0 or truth_false.
TEST_F(Files, NumberNotOpen) {
  TextValue variable = "kept";
  file_input_text(1, variable);
  EXPECT_EQ(error(), 52);
  EXPECT_EQ(number(), 0);
  EXPECT_EQ(error(), 52);
  EXPECT_EQ(file_at_end(1), truth_false);
  EXPECT_EQ(error(), 52);
  EXPECT_EQ(number(number_type_int16, -1), 0);
  EXPECT_EQ(error(), 52);
  // A negative number makes the text reader do nothing at all.
  file_input_text(-1, variable);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(variable.view(), "kept");
}

// With error 5 pending, the open of g, both reads and both closes do nothing, and 5 is not
// replaced. Once error() clears it, file 1 is still the only file open and reads its first item.
TEST_F(Files, PendingErrorStopsEveryOperationButTheEndTest) {
  open_bytes("first,second");
  folder.write("g", "other");
  words().pending_error = 5;
  file_open(folder.path("g"), file_mode_input, 0, 0, 2, 0, {});
  TextValue variable = "kept";
  file_input_text(1, variable);
  EXPECT_EQ(file_input_number(1, number_type_int16), 0);
  file_close(1, file_number_given);
  file_close(0, {});
  EXPECT_EQ(file_at_end(1), truth_false);
  EXPECT_EQ(words().pending_error, 5);
  error();

  EXPECT_EQ(variable.view(), "kept");
  ASSERT_EQ(layer_->files.open.size(), 1u);
  EXPECT_EQ(text(), "first");
}

// Closing number 7, which is not open, raises nothing. file_close(0, {}) closes every file, after
// which number 1 can be used again.
TEST_F(Files, CloseOneOrAll) {
  open(folder.write("a", "a"), 1);
  open(folder.write("b", "b"), 2);
  open(folder.write("c", "c"), 3);
  file_close(2, file_number_given);
  file_close(7, file_number_given);
  EXPECT_EQ(error(), 0);
  EXPECT_EQ(text(1), "a");
  EXPECT_EQ(text(3), "c");
  at_end(2);
  EXPECT_EQ(error(), 52);
  file_close(0, {});
  EXPECT_TRUE(layer_->files.open.empty());
  open(folder.path("b"), 1);
  EXPECT_EQ(text(1), "b");
}

// Counts entries of /proc/self/fd, the open descriptors of this process; only differences between
// calls are compared.
size_t open_descriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// The folder open raises 75 and the bad COM name 64, and 75 stays because the first error wins.
// Only the two files that did open hold descriptors, and dropping the layer must close both.
TEST_F(Files, NoDescriptorOutlivesItsFile) {
  const size_t before = open_descriptors();
  open(folder.write("a", "a"), 1);
  open(folder.path("a"), 2);
  open(folder.path(), 3);
  open("COM1:,X", 4);
  EXPECT_EQ(error(), 75);
  EXPECT_EQ(open_descriptors(), before + 2);
  layer_install(nullptr);
  layer_.reset();
  EXPECT_EQ(open_descriptors(), before);
}

// probe() on a folder descriptor returns false and raises 75; it is given a duplicate, so the
// original can still be handed to the file table.
TEST_F(Files, FailedReadsLeaveTheVariable) {
  // A folder's descriptor: every read of it fails.
  const int descriptor = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(descriptor, 0);
  InputFile probed(1, ::dup(descriptor), true);
  EXPECT_FALSE(probed.probe());
  EXPECT_EQ(error(), 75);

  // A table entry for file number 1, built on the folder descriptor. Its reads fail with 75, the
  // text variable keeps its value, and number() gives 0.
  layer_->files.open.push_back(std::make_unique<InputFile>(1, descriptor, true));
  TextValue variable = "kept";
  file_input_text(1, variable);
  EXPECT_EQ(error(), 75);
  EXPECT_EQ(variable.view(), "kept");
  EXPECT_EQ(number(), 0);
  EXPECT_EQ(error(), 75);
}

} // namespace
