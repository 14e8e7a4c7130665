#pragma once

// What the editor probe, the fake editor and their tests share.

// A descriptor that the probe holds open, without close-on-exec, which no
// editor it starts may get.
inline constexpr int probe_descriptor = 57;
// The folder where the fake editor leaves its record, a file named as the
// fake was called.
inline constexpr const char *records_variable = "VELKARO_EDITOR_RECORDS";
// The probe's last line on standard output: the call has returned.
inline constexpr const char *probe_returned = "returned";
