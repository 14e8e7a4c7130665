#include "platform/files.h"

// Until sequential files are part of the build no file can be open, so there
// is nothing to close. Weak, so the file table's own definition replaces it.
[[gnu::weak]] void file_close(int32_t, int32_t) {}
