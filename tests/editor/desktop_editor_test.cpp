// The editor of the menu's "notepad" commands, started for real: GIO finds
// the desktop's editor in a desktop of the test's own and starts the fake
// editor, which records how it was started.

#include "editor/editor_world.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr const char *open_settings = "CMD /C start notepad Velkaro.set";
// What a detached program shows in /proc: no signal blocked.
constexpr const char *none_blocked = "0000000000000000";

// Each "{path}" in the expected arguments stands for the file's full path,
// "{desktop}" for the desktop file's.
Strings expanded(Strings arguments, const std::string &path, const std::string &desktop) {
  for (std::string &a : arguments)
    for (const auto &[mark, value] : {std::pair<std::string, std::string>{"{path}", path}, {"{desktop}", desktop}})
      if (const size_t at = a.find(mark); at != std::string::npos) a.replace(at, mark.size(), value);
  return arguments;
}

// The program got `arguments`, as a detached program: not the probe's child,
// no signal blocked, none of the probe's descriptors.
void expect_started(const EditorWorld &world, const EditorWorld::Run &run, const std::string &program,
                    const Strings &arguments) {
  const std::optional<EditorWorld::Record> record = world.record(program);
  ASSERT_TRUE(record.has_value()) << program << " did not start";
  EXPECT_EQ(record->arguments, arguments);
  EXPECT_NE(record->parent, run.probe);
  EXPECT_EQ(record->blocked, none_blocked);
  EXPECT_FALSE(record->descriptor);
}

struct Folder {
  const char *label;
  const char *name;
};

// Tool folders whose names a shell would act on, were the path pasted into
// a shell's command unquoted: each makes a file named "pwned" then (with no
// blank, which would split the command before it).
const Folder folders[] = {
    {"Blank", "radio log"},
    {"SingleQuote", "op's$(touch${IFS}pwned)"},
    {"DoubleQuote", "radio\"$(touch${IFS}pwned)\""},
    {"Substitution", "radio$(touch${IFS}pwned)"},
    {"Backticks", "radio`touch${IFS}pwned`"},
    {"Semicolon", "radio;touch${IFS}pwned;"},
    {"LineEnd", "radio\ntouch${IFS}pwned\n"},
};

void PrintTo(const Folder &folder, std::ostream *out) { *out << folder.label; }

class EditorExecLines : public ::testing::TestWithParam<Folder> {};

// An Exec line whose file codes stand unquoted gets the path as one
// argument, in whatever form its codes ask for. One that puts a file code
// inside quotes would have GIO paste the path into a longer text, which a
// shell reads (GIO 2.74 runs the command in a folder's name for
// `sh -c 'editor %f'` and `sh -c "editor \"%f\""`, and mangles a name with
// double quotes for `sh -c "editor %f"`): it is passed over, and with no
// other application the terminal editor gets the path.
TEST_P(EditorExecLines, TheEditorGetsThePathAsOneArgumentAndNoShellActsOnIt) {
  struct Case {
    const char *exec;
    Strings arguments; // none: passed over
  };
  const Case cases[] = {
      {"editor %f", {"{path}"}},
      {"editor --file=%f", {"--file={path}"}},
      {"editor %F", {"{path}"}},
      {"editor %u", {"{path}"}},
      {"editor %i %c %k --load=50%% %U",
       {"--icon", "velkaro-editor", "Fake Editor", "{desktop}", "--load=50%", "{path}"}},
      {"\"editor\" \"%f\"", {}},
      {"sh -c \"editor %f\"", {}},
      {"sh -c 'editor %f'", {}},
      {"sh -c \"editor \\\"%f\\\"\"", {}},
  };
  const std::string folder = GetParam().name;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.exec);
    EditorWorld world;
    const std::string desktop = world.application("fake.desktop", c.exec, "text/plain", "Icon=velkaro-editor\n");
    world.default_for_plain_text("fake.desktop");
    const EditorWorld::Run run = world.run(folder, open_settings);
    const std::string path = world.root().path(folder + "/Velkaro.set");
    const std::string tried = std::string("wait ") + open_settings + " 0";
    if (c.arguments.empty()) {
      EXPECT_EQ(run.starts, (Strings{tried, "desktop-editor 0", "detach x-terminal-emulator 1"}));
      expect_started(world, run, "x-terminal-emulator", {"-e", "editor", path});
    } else {
      EXPECT_EQ(run.starts, (Strings{tried, "desktop-editor 1"}));
      expect_started(world, run, "editor", expanded(c.arguments, path, desktop));
    }
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(world.holds_file_named("pwned"));
    EXPECT_FALSE(world.holds_file_named("Velkaro.set"));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, EditorExecLines, ::testing::ValuesIn(folders),
                         [](const ::testing::TestParamInfo<Folder> &folder) {
                           return std::string(folder.param.label);
                         });

// Which program gets the file: the default while it can be started, else
// another application listed for plain text, else the terminal editor; and
// a FIFO where GIO reads the desktop's settings holds the tool up only for
// a bounded time, after which nothing opens.
TEST(EditorCandidates, TheFirstThatCanBeStartedGetsTheFile) {
  struct Case {
    const char *name;
    void (*arrange)(EditorWorld &world);
    Strings starts; // after the command's own start, which fails
    const char *program;
  };
  const Case cases[] = {
      {"the default",
       [](EditorWorld &w) {
         w.application("fake.desktop", "editor %f");
         w.application("other.desktop", "other-editor %f");
         w.default_for_plain_text("fake.desktop");
       },
       {"desktop-editor 1"},
       "editor"},
      {"a default that would not pass the path intact, then another listed application",
       [](EditorWorld &w) {
         w.application("fake.desktop", "sh -c \"editor %f\"");
         w.application("other.desktop", "other-editor %f");
         w.default_for_plain_text("fake.desktop");
       },
       {"desktop-editor 1"},
       "other-editor"},
      {"a default that GIO refuses to start, then another listed application",
       [](EditorWorld &w) {
         w.application("fake.desktop", "editor %f \"unended");
         w.application("other.desktop", "other-editor %f");
         w.default_for_plain_text("fake.desktop");
       },
       {"desktop-editor 1"},
       "other-editor"},
      {"a default that is not installed, then another listed application",
       [](EditorWorld &w) {
         w.application("other.desktop", "other-editor %f");
         w.default_for_plain_text("gone.desktop");
       },
       {"desktop-editor 1"},
       "other-editor"},
      {"no application for plain text",
       [](EditorWorld &w) { w.application("viewer.desktop", "editor %f", "image/png"); },
       {"desktop-editor 0", "detach x-terminal-emulator 1"},
       "x-terminal-emulator"},
      {"a FIFO named as a desktop file is passed over",
       [](EditorWorld &w) {
         w.fifo("data/applications/x.desktop");
         w.application("fake.desktop", "editor %f");
         w.default_for_plain_text("fake.desktop");
       },
       {"desktop-editor 1"},
       "editor"},
      {"a FIFO as the list of defaults: given up, nothing else opens",
       [](EditorWorld &w) {
         w.application("fake.desktop", "editor %f");
         w.fifo("config/mimeapps.list");
       },
       {"desktop-editor 1"},
       nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditorWorld world;
    c.arrange(world);
    // A file that exists, with a blank in its name.
    world.root().write("tool/Velkaro Help.txt", "help");
    const EditorWorld::Run run = world.run("tool", "CMD /C start notepad Velkaro Help.txt");
    Strings starts{"wait CMD /C start notepad Velkaro Help.txt 0"};
    starts.insert(starts.end(), c.starts.begin(), c.starts.end());
    EXPECT_EQ(run.starts, starts);
    EXPECT_EQ(run.exit_code, 0);
    if (c.program == nullptr) continue;
    const std::string path = world.root().path("tool/Velkaro Help.txt");
    const bool terminal = std::string(c.program) == "x-terminal-emulator";
    expect_started(world, run, c.program, terminal ? Strings{"-e", "editor", path} : Strings{path});
  }
}

} // namespace
