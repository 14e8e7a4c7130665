#pragma once

// The table of open files, by file number.
struct FileTable {};
