#pragma once

#include <set>

// The keys that freeglut does not report on X (Pause, Break, the lock keys,
// Print Screen, Menu) reach the tool all the same: X hands a window's key
// events to every client that selects them, so a second connection that
// selects them on the tool's window receives them, and gives those keys to
// the layer's key handler. Used on the main thread alone, beside freeglut.
class DroppedKeys {
public:
  DroppedKeys() = default;
  ~DroppedKeys();
  DroppedKeys(const DroppedKeys &) = delete;
  DroppedKeys &operator=(const DroppedKeys &) = delete;

  // Watches the X window `window`; false when no second connection could be had.
  bool watch(unsigned long window);
  // Hands every key press that has arrived to the key handler.
  void read();
  // The connection's descriptor, readable when events arrive; -1 without one.
  int descriptor() const;
  // Whether events have been read from the connection but not yet handled.
  bool queued() const;

private:
  void *display_ = nullptr;
  // Keys down and not yet released: the X server's auto-repeat of a held key
  // is no new press.
  std::set<unsigned> held_;
};
