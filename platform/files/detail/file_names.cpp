/*
 * Turns a name the program gives into a descriptor open for reading, with any error returned in
 * OpenedFile::error rather than raised. file_open_for_reading turns backslashes into slashes and
 * looks the path up through FoundFile without opening it. Only when the system answers ENOENT does
 * it walk the path with file_name_match_case, which keeps each part that exists as written and
 * replaces any other by a case-blind match from its folder's listing. The file is then opened only
 * if it is a regular file, and through FoundFile::open, so the file whose kind was checked is the
 * one opened.
 */
#include "platform/files/detail/file_names.h"

#include "platform/files/detail/file_errors.h"
#include "platform/files/detail/file_kind.h"
#include "platform/runtime/errors.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// Only ASCII letters fold, so bytes above 127 must be equal as they stand.
unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

bool same_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
         });
}

// Empty parts are dropped, so "a//b/" gives {"a", "b"}; the views point into `path`, which must
// outlive them.
std::vector<std::string_view> path_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// An empty folder is the working directory, and the root "/" gets no second slash.
std::string joined(const std::string &folder, std::string_view part) {
  if (folder.empty()) return std::string(part);
  return folder.back() == '/' ? folder + std::string(part) : folder + '/' + std::string(part);
}

bool is_folder(const std::string &path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const std::string &path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

// The first name in byte order in `folder` that equals `part` but for case;
// when `want_folder`, only folders count. Empty when there is none.
std::string match_in_folder(const std::string &folder, std::string_view part, bool want_folder) {
  DIR *listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return {};
  std::string best;
  while (const dirent *entry = ::readdir(listing)) {
    const std::string_view candidate = entry->d_name;
    // Only a match that sorts before the best so far goes on. For the part "readme", "README"
    // beats "ReadMe" because 'E' sorts before 'e'.
    if (!same_but_case(candidate, part) || (!best.empty() && candidate >= best)) continue;
    // A file with the folder's name is passed over, so a folder of that name later in the listing
    // can still be taken.
    if (want_folder && !is_folder(joined(folder, candidate))) continue;
    best = candidate;
  }
  ::closedir(listing);
  return best;
}

} // namespace

std::string file_name_path(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

FileLookup file_name_match_case(const std::string &path) {
  FileLookup lookup;
  const std::vector<std::string_view> parts = path_parts(path);
  // An absolute path is walked from the root; a relative one from an empty folder, the working
  // directory.
  std::string folder = !path.empty() && path.front() == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    std::string as_written = joined(folder, parts[i]);
    // Parts before the last must be folders; the last only has to exist, and its kind is checked
    // by the caller.
    if (last ? exists(as_written) : is_folder(as_written)) {
      folder = std::move(as_written);
      continue;
    }
    const std::string match = match_in_folder(folder, parts[i], !last);
    if (match.empty()) {
      lookup.error = last ? error_file_not_found : error_path_not_found;
      return lookup;
    }
    folder = joined(folder, match);
  }
  // path_parts drops a trailing slash, so it is put back here.
  if (!path.empty() && path.back() == '/') folder.push_back('/');
  lookup.path = std::move(folder);
  return lookup;
}

OpenedFile file_open_for_reading(std::string_view name) {
  OpenedFile opened;
  const std::string path = file_name_path(name);
  // FoundFile cannot be copied, so the optional lets emplace rebuild it in place for the matched
  // path.
  std::optional<FoundFile> file(std::in_place, path);
  // Only a missing name starts the case search; any other reason, such as EACCES, is reported as
  // it is.
  if (!file->found() && file->system_error() == ENOENT) {
    const FileLookup lookup = file_name_match_case(path);
    if (lookup.error != 0) {
      opened.error = lookup.error;
      return opened;
    }
    file.emplace(lookup.path);
  }
  if (!file->found()) {
    opened.error = file_open_error(file->system_error());
    return opened;
  }
  if (file->kind() != S_IFREG) {
    // A folder, a FIFO, a socket or a device under a file name: there is no
    // file to read, and opening it could release a writer waiting on it.
    opened.error = error_file_access;
    return opened;
  }
  opened.descriptor = file->open(O_RDONLY | O_CLOEXEC);
  if (opened.descriptor < 0) opened.error = file_open_error(errno);
  return opened;
}
