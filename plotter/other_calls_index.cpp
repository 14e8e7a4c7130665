/*
 * Answers membership in stages. It first brings every kept substring hash set up to the list's
 * current end, then tries the cache of found call signs, then the hash set for the sought length,
 * and only then text_find. The count of hashes across all lengths caps the index; once it goes
 * over, the sets are dropped until the next clear.
 */
#include "plotter/other_calls_index.h"

#include <algorithm>

void OtherCallsIndex::clear() {
  found_.clear();
  substrings_.clear();
  hash_count_ = 0;
  given_up_ = false;
  indexed_length_ = 0;
}

bool OtherCallsIndex::holds(const TextValue &list, const TextValue &sought) {
  catch_up(list.view());
  const std::string_view bytes = sought.view();
  if (found_.contains(bytes)) return true;
  // A longer call sign is absent when its first bytes are.
  const int32_t indexed = std::min(sought.length(), longest_indexed);
  const std::unordered_set<size_t> *hashes = substrings_of_length(list.view(), indexed);
  // A hash collision only lets a lookup through to text_find; it never makes a present call sign
  // absent.
  if (hashes != nullptr && !hashes->contains(Hash{}(bytes.substr(0, static_cast<size_t>(indexed))))) return false;
  if (text_find(0, list, sought, 0) == 0) return false;
  found_.emplace(bytes);
  return true;
}

const std::unordered_set<size_t> *OtherCallsIndex::substrings_of_length(std::string_view list, int32_t length) {
  if (given_up_ || length < 1) return nullptr;
  auto [entry, is_new] = substrings_.try_emplace(length);
  if (is_new) add_substrings(list, length, entry->second, 0);
  if (!given_up_) return &entry->second;
  substrings_.clear();
  return nullptr;
}

void OtherCallsIndex::catch_up(std::string_view list) {
  // A list that is not the indexed one grown: start afresh.
  if (list.size() < indexed_length_) clear();
  for (auto &[length, hashes] : substrings_) add_substrings(list, length, hashes, indexed_length_);
  if (given_up_) substrings_.clear();
  indexed_length_ = list.size();
}

void OtherCallsIndex::add_substrings(std::string_view list, int32_t length, std::unordered_set<size_t> &hashes,
                                     size_t from_end) {
  const auto n = static_cast<size_t>(length);
  // The new substrings are those that end past the part indexed before.
  for (size_t i = from_end >= n ? from_end - n + 1 : 0; i + n <= list.size() && !given_up_; ++i) {
    if (hashes.insert(Hash{}(list.substr(i, n))).second) ++hash_count_;
    given_up_ = hash_count_ > most_hashes;
  }
}
