/*
 * Tests how a shell command is carried out. shell_execute makes attempts through a ProgramRunner
 * in a fixed order. It first runs the whole line as one argument, then, for a notepad command,
 * opens the file in the desktop editor and then a terminal editor, or else runs the line split
 * into words, detaching what follows start. RecordingRunner logs each attempt and succeeds only
 * for the programs it knows, so each case pins down exactly which attempts are made. Further tests
 * cover splitting, builtin names, matching a file name's case, real processes, ending a waited
 * process, and shell_run handing commands to the backend.
 */
#include "platform/system/shell.h"

#include "platform/system/detail/command_interpreter.h"
#include "platform/system/detail/shell_execute.h"
#include "support/fresh_layer.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Records every start; only the programs it knows can be started, and the
// desktop's editor when it knows "desktop-editor".
class RecordingRunner : public ProgramRunner {
public:
  explicit RecordingRunner(std::set<std::string> known_in) : known(std::move(known_in)) {}

  bool run_and_wait(const std::vector<std::string> &argv) override { return record("wait", argv); }
  bool start_detached(const std::vector<std::string> &argv) override { return record("detach", argv); }
  bool open_in_desktop_editor(const std::string &path) override { return record("edit", {"desktop-editor", path}); }

  std::set<std::string> known;
  std::vector<std::string> starts;

private:
  // Writes how the program was started and each argument in brackets, so "[a b]" shows an argument
  // that kept its blank. Success depends only on argv[0] being known, so argv must not be empty.
  bool record(const std::string &how, const std::vector<std::string> &argv) {
    std::string line = how;
    for (const std::string &a : argv) line += " [" + a + "]";
    starts.push_back(line);
    return known.count(argv[0]) != 0;
  }
};

using Starts = std::vector<std::string>;

// A working folder of the test's own, holding the files that the editor commands name.
class ShellExecute : public ::testing::Test {
protected:
  // Saves the working folder, fills the temporary folder and enters it, so relative names such as
  // Velkaro.set resolve there, and TearDown returns to the saved folder.
  void SetUp() override {
    previous = std::filesystem::current_path();
    for (const char *name : {"Velkaro.set", "Velkaro Help.txt", "a.txt"}) work.write(name, "x");
    std::filesystem::current_path(work.path());
  }
  void TearDown() override { std::filesystem::current_path(previous); }

  TempFolder work;
  std::filesystem::path previous;
};

TEST_F(ShellExecute, AttemptsInOrder) {
  struct Case {
    const char *command;
    Starts starts;
  };
  const std::string settings = work.path("Velkaro.set");
  const std::string help = work.path("Velkaro Help.txt");
  // Every nonempty command is first run whole, and a known program such as true ends the attempts.
  // Notepad hands the file to the editor by its full path even when it does not exist, as with
  // New.set. Other commands are split with the quotes removed and tried again.
  const Case cases[] = {
      {"CMD /C start notepad Velkaro.set",
       {"wait [CMD /C start notepad Velkaro.set]", "edit [desktop-editor] [" + settings + "]"}},
      {"CMD /C start notepad Velkaro Help.txt",
       {"wait [CMD /C start notepad Velkaro Help.txt]", "edit [desktop-editor] [" + help + "]"}},
      {"cmd.exe /c notepad a.txt",
       {"wait [cmd.exe /c notepad a.txt]", "edit [desktop-editor] [" + work.path("a.txt") + "]"}},
      {"CMD /C start notepad New.set",
       {"wait [CMD /C start notepad New.set]", "edit [desktop-editor] [" + work.path("New.set") + "]"}},
      {"true", {"wait [true]"}},
      {"touch \"a b\" c", {"wait [touch a b c]", "wait [touch] [a b] [c]"}},
      {"\"touch\" x", {"wait [touch x]", "wait [touch] [x]"}},
      {"unknown x", {"wait [unknown x]", "wait [unknown] [x]", "wait [unknown] [x]"}},
      {"echo hello world", {"wait [echo hello world]", "wait [echo] [hello] [world]"}},
      {"DIR", {"wait [DIR]"}},
      {"start touch x", {"wait [start touch x]", "detach [touch] [x]"}},
      {"unknown", {"wait [unknown]", "wait [unknown]"}},
      {"", {}},
      {" x", {"wait [ x]"}},
  };
  for (const Case &c : cases) {
    // A new runner for each case, so starts holds only this command's attempts.
    RecordingRunner runner({"true", "touch", "echo", "desktop-editor"});
    shell_execute(c.command, runner);
    EXPECT_EQ(runner.starts, c.starts) << c.command;
  }
  // Handing New.set to the editor must not create the file.
  EXPECT_FALSE(std::filesystem::exists("New.set"));
}

// Without a desktop editor, a terminal editor: the file's full path, so that
// a name such as "-x.txt" is never read as an option.
TEST_F(ShellExecute, EditorFallsBackToATerminalEditor) {
  work.write("-x.txt", "x");
  const std::string path = work.path("-x.txt");
  // With only a terminal known, the desktop editor fails first and x-terminal-emulator is asked to
  // run editor. When that is unknown too, xterm is asked to run vi.
  for (const char *terminal : {"x-terminal-emulator", "xterm"}) {
    RecordingRunner runner({terminal});
    shell_execute("CMD /C start notepad -x.txt", runner);
    Starts starts{"wait [CMD /C start notepad -x.txt]", "edit [desktop-editor] [" + path + "]",
                  "detach [x-terminal-emulator] [-e] [editor] [" + path + "]"};
    if (std::string(terminal) == "xterm") starts.push_back("detach [xterm] [-e] [vi] [" + path + "]");
    EXPECT_EQ(runner.starts, starts) << terminal;
  }
}

TEST_F(ShellExecute, SplitsAtTheFirstBlankOutsideQuotes) {
  // The cut is at the first blank outside double quotes, and the quotes stay in file. No blank
  // gives no parameters at all, while a trailing blank gives empty ones.
  const ShellSplit plain = shell_split("CMD /C start notepad Velkaro Help.txt");
  EXPECT_EQ(plain.file, "CMD");
  EXPECT_EQ(plain.parameters, "/C start notepad Velkaro Help.txt");
  const ShellSplit quoted = shell_split("\"C:\\My Tools\\x.exe\" -a");
  EXPECT_EQ(quoted.file, "\"C:\\My Tools\\x.exe\"");
  EXPECT_EQ(quoted.parameters, "-a");
  EXPECT_FALSE(shell_split("VER").parameters.has_value());
  EXPECT_EQ(shell_split("VER ").parameters, "");
}

TEST_F(ShellExecute, BuiltinNames) {
  // Only the exact upper-case names count, so lower-case "start", a shorter or longer word, and
  // the empty name are not builtins.
  for (const char *name : {"ASSOC", "BCDBOOT", "CD", "ENDLOCAL", "GRAFTABL", "MKLINK", "START", "VOL"})
    EXPECT_TRUE(shell_is_builtin(name)) << name;
  for (const char *name : {"CMD", "NOTEPAD", "start", "STAR", "STARTX", ""}) EXPECT_FALSE(shell_is_builtin(name));
}

TEST_F(ShellExecute, EditorFindsTheFileWhateverItsCase) {
  namespace fs = std::filesystem;
  // Velkaro.SET is placed in sub. editor_file_name finds it whatever the case asked for and turns
  // backslashes into slashes. It returns the name unchanged when no file or no folder matches.
  const fs::path folder = fs::path(testing::TempDir()) / "velkaro_editor_name";
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "sub" / "Velkaro.SET") << "x";
  const std::string base = folder.string();
  EXPECT_EQ(editor_file_name(base + "/sub/Velkaro.set"), base + "/sub/Velkaro.SET");
  EXPECT_EQ(editor_file_name(base + "\\sub\\VELKARO.SET"), base + "/sub/Velkaro.SET");
  EXPECT_EQ(editor_file_name(base + "/sub/Missing.txt"), base + "/sub/Missing.txt");
  EXPECT_EQ(editor_file_name(base + "/nofolder/a.txt"), base + "/nofolder/a.txt");
  fs::remove_all(folder);
}

TEST(Processes, RunAndWaitGivesTheExitStatus) {
  // The exit status comes back as is, and a program that cannot be started gives
  // process_not_started.
  EXPECT_EQ(process_run_and_wait({"true"}), 0);
  EXPECT_EQ(process_run_and_wait({"sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(process_run_and_wait({"velkaro-no-such-program"}), process_not_started);
  EXPECT_FALSE(process_start_detached({"velkaro-no-such-program"}));
}

// Inside its own process, one thread with SIGTERM blocked runs a shell that marks a file and then
// sleeps, and another waits five hours. Once the mark exists, process_end_waited must end the
// sleep and make the wait return false. A later run must also return process_ended, and exit code
// 0 reports all three.
TEST(ProcessesDeathTest, TheToolsEndEndsTheProgramWaitedForAndWaitsAndStartsNoMore) {
  // The end is for good, so it is tried in a process of its own.
  EXPECT_EXIT(
      {
        const std::string started = testing::TempDir() + "velkaro_started_" + std::to_string(::getpid());
        int waited = 0;
        std::thread waiter([&] {
          // As in the tool, whose threads block the signals that end it.
          sigset_t blocked;
          sigemptyset(&blocked);
          sigaddset(&blocked, SIGTERM);
          pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
          // Left running, it would end by itself after 20 s with exit status 0.
          waited = process_run_and_wait({"sh", "-c", "echo > " + started + "; exec sleep 20"});
        });
        // A wait of hours, which only the end can cut short.
        bool wait_done = true;
        std::thread pause([&] { wait_done = process_wait(std::chrono::hours(5), [] { return false; }); });
        while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::filesystem::remove(started);
        process_end_waited();
        waiter.join();
        pause.join();
        const int after = process_run_and_wait({"true"});
        std::_Exit(waited == process_ended && after == process_ended && !wait_done ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

class ShellRun : public FreshLayer {};

// The first command reaches the backend, and once error 53 is raised the second is dropped.
TEST_F(ShellRun, HandsTheCommandToTheBackendUnlessAnErrorIsPending) {
  shell_run("CMD /C start notepad Velkaro.set", shell_command_given);
  runtime_error_raise(53);
  shell_run("CMD /C start notepad Velkaro Help.txt", shell_command_given);
  EXPECT_EQ(backend->shell_commands, std::vector<std::string>{"CMD /C start notepad Velkaro.set"});
}

} // namespace
