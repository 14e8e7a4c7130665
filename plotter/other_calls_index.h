#pragma once

#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

// Tells whether a call sign occurs anywhere in the Other list, as text_find
// from the list's first byte would, without searching the whole list for
// every unlisted spot: with thousands of distinct call signs that search
// would cost the list's length each time.
//
// The list only grows by appending between two clearings, so what is found
// once stays found, and the hashes of every substring of a sought length
// cover the whole list once they have caught up with its new end. A hash
// that is missing proves absence; one that is there is confirmed by
// text_find once.
class OtherCallsIndex {
public:
  // Forgets everything; the list has been emptied.
  void clear();

  // Whether `sought` occurs in `list`, the Other list, which has only grown
  // since the last call or clearing.
  bool holds(const TextValue &list, const TextValue &sought);

  // `call_sign` has just been appended to the list.
  void added(const TextValue &call_sign) { found_.emplace(call_sign.view()); }

private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
  };

  // Substrings of up to this many bytes are indexed; a longer call sign is
  // looked up by its first bytes. The index's size is bounded too, for lists
  // of junk, beyond which text_find alone answers.
  static constexpr int32_t longest_indexed = 16;
  static constexpr size_t most_hashes = size_t{1} << 20;

  void catch_up(std::string_view list);
  // The hashes of every substring of `length` bytes (1 to longest_indexed),
  // or nullptr when the index has given up.
  const std::unordered_set<size_t> *substrings_of_length(std::string_view list, int32_t length);
  // Adds the hashes of the substrings that end past the first `from_end`
  // bytes, until there are too many; then the caller drops them all.
  void add_substrings(std::string_view list, int32_t length, std::unordered_set<size_t> &hashes, size_t from_end);

  std::unordered_set<std::string, Hash, std::equal_to<>> found_;
  // The hashes of every substring of the list of each length looked up so far.
  std::map<int32_t, std::unordered_set<size_t>> substrings_;
  size_t hash_count_ = 0;
  bool given_up_ = false;
  size_t indexed_length_ = 0;
};
