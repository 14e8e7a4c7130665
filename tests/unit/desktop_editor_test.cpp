/*
 * Checks desktop_text_editor, which takes lists of config folders, data folders and current
 * desktop names and returns the command lines to try for opening a plain-text file. Each case lays
 * out a fresh tree of defaults lists, a type cache and application entries under a temporary root.
 * It then compares the whole returned list with the expected one, which fixes both the application
 * that is chosen and how its Exec line is turned into arguments. The cases expect this order of
 * search: the user's list, then the system's, a desktop's own list before the common one, the
 * cache, and last any entry that declares text/plain.
 */
#include "platform/system/detail/desktop_editor.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Commands = std::vector<std::vector<std::string>>;

// The path given to every case; each expected command ends with it, whether it replaced a file
// field code or was appended because none was present.
constexpr const char *file = "/home/op/Velkaro.set";

// Builds a minimal application entry: the case's own lines follow Type=Application, so each case
// supplies Exec and any Hidden, TryExec, Terminal or MimeType keys it needs.
std::string entry(const std::string &lines) { return "[Desktop Entry]\nType=Application\n" + lines + "\n"; }
// Builds a defaults list for text/plain; ids may be one name or a semicolon-separated list, which
// the skipping case expects to be tried left to right.
std::string defaults(const std::string &ids) { return "[Default Applications]\ntext/plain=" + ids + "\n"; }

// One scenario: files to write relative to the temporary root, the desktop names passed as
// current, and the full expected command list, which is empty when nothing handles plain text.
struct Case {
  const char *name;
  std::vector<std::pair<std::string, std::string>> files; // under user/ and system/ config and data folders
  // Desktop names in the order given; in the second case no list exists for the first name, so the
  // second name's prefixed list is still chosen over the common one.
  std::vector<std::string> desktops;
  // Each inner vector is one argv; several inner vectors are alternatives in order, as in the
  // terminal case, where x-terminal-emulator comes before xterm.
  Commands commands;
};

TEST(DesktopEditor, FindsTheDefaultApplicationForPlainText) {
  // In the skipping case, shadowed.desktop is hidden in user data and is passed over although the
  // system copy is visible. In the field-code case, %i and %c drop out, %% becomes %, quotes group
  // words, and a\sb comes out as the two arguments a and b.
  const Case cases[] = {
      {"the user's default before the system's",
       {{"user-config/mimeapps.list", defaults("mine.desktop")},
        {"system-config/mimeapps.list", defaults("theirs.desktop")},
        {"system-data/applications/mine.desktop", entry("Exec=mine %U")},
        {"system-data/applications/theirs.desktop", entry("Exec=theirs %f")}},
       {},
       {{"mine", file}}},
      {"the current desktop's list before the common one",
       {{"system-config/mimeapps.list", defaults("common.desktop")},
        {"system-config/xfce-mimeapps.list", defaults("own.desktop")},
        {"system-data/applications/common.desktop", entry("Exec=common %F")},
        {"system-data/applications/own.desktop", entry("Exec=own %F")}},
       {"gnome", "xfce"},
       {{"own", file}}},
      {"listed applications that are missing, hidden or not installed are passed over",
       {{"user-config/mimeapps.list",
         defaults("gone.desktop;hidden.desktop;absent.desktop;shadowed.desktop;ok.desktop;")},
        {"system-data/applications/hidden.desktop", entry("Exec=hidden %f\nHidden=true")},
        {"system-data/applications/absent.desktop", entry("Exec=absent %f\nTryExec=/nonexistent/absent")},
        {"user-data/applications/shadowed.desktop", entry("Exec=shadowed %f\nHidden=true")},
        {"system-data/applications/shadowed.desktop", entry("Exec=shadowed %f")},
        {"system-data/applications/ok.desktop", entry("Exec=ok %f")}},
       {},
       {{"ok", file}}},
      {"the cache of types when no list names a default",
       {{"system-data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=cached.desktop;\n"},
        {"system-data/applications/cached.desktop", entry("Exec=cached %u")}},
       {},
       {{"cached", file}}},
      {"any application that takes plain text, by name",
       {{"system-data/applications/a-viewer.desktop", entry("Exec=viewer %f\nMimeType=image/png;")},
        {"system-data/applications/c-editor.desktop", entry("Exec=c-editor %f\nMimeType=text/plain;")},
        {"system-data/applications/b-editor.desktop", entry("Exec=b-editor %f\nMimeType=text/x-c;text/plain;")}},
       {},
       {{"b-editor", file}}},
      {"an application in a terminal",
       {{"system-data/applications/vim.desktop", entry("Exec=vim %F\nTerminal=true\nMimeType=text/plain;")}},
       {},
       {{"x-terminal-emulator", "-e", "vim", file}, {"xterm", "-e", "vim", file}}},
      {"field codes, quotes and escapes",
       {{"user-config/mimeapps.list", defaults("q.desktop")},
        {"system-data/applications/q.desktop",
         entry(R"(Exec="/opt/my editor/ed" %i --load=50%% "say \"hi\"" %c a\sb %u)")}},
       {},
       {{"/opt/my editor/ed", "--load=50%", "say \"hi\"", "a", "b", file}}},
      {"a program that takes no file gets it at the end",
       {{"user-config/mimeapps.list", defaults("plain.desktop")},
        {"system-data/applications/plain.desktop", entry("Exec=plain --new")}},
       {},
       {{"plain", "--new", file}}},
      {"nothing for plain text",
       {{"system-data/applications/v.desktop", entry("Exec=v %f\nMimeType=image/png;")}},
       {},
       {}},
  };
  for (const Case &c : cases) {
    // A new temporary root for each case, so no file from one case is seen by the next.
    TempFolder root;
    for (const auto &[name, bytes] : c.files) root.write(name, bytes);
    // Config and data folders are each listed user first, then system; that order is what lets the
    // user's files win in the first and third cases.
    const DesktopDirs dirs{{root.path("user-config"), root.path("system-config")},
                           {root.path("user-data"), root.path("system-data")},
                           c.desktops};
    // The whole vector is compared, so an extra, missing or reordered alternative also fails.
    EXPECT_EQ(desktop_text_editor(dirs, file), c.commands) << c.name;
  }
}

} // namespace
