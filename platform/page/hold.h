#pragma once

// Keeps the current layer's page locked on the program thread from its next
// drawing or printing until the hold ends, so that a run of operations takes
// the lock once and frames show it whole. A statement check or a wait lets
// the lock go meanwhile.
class PageHold {
public:
  PageHold();
  ~PageHold();
  // Between two whole runs of the hold's operations: see Page::hold_between.
  void between() const;
  PageHold(const PageHold &) = delete;
  PageHold &operator=(const PageHold &) = delete;
};
