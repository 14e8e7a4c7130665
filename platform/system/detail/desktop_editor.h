#pragma once

#include <string>

// The desktop's editor for plain text, found and started by GIO as the
// desktop itself does: its default application for text/plain (with the
// user's added and removed associations), then the other applications it
// lists for that type. GIO expands the field codes of their Exec lines and
// quotes the path for them; an application whose Exec line would not pass
// the path intact (exec_field_codes.h), or that GIO refuses or cannot
// start, is passed over for the next. The editor is started detached.

enum class DesktopEditorOpen {
  opened,
  none,     // no application could be started for it
  given_up, // the look-up or the start did not come back in time, or the tool is ending
};

// Opens an absolute path, existing or still to be written. GIO reads the
// desktop's settings with plain opens, which a FIFO in their place blocks
// for good, so the look-up and the start run off the calling thread, which
// waits for them a few seconds at most.
DesktopEditorOpen desktop_editor_open(const std::string &path);
