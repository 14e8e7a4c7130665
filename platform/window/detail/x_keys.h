#pragma once

#include <set>

// The window's keys, taken from a connection to the X server of their own,
// in the order in which the server delivered them. freeglut drops some keys
// on X (Pause, Break, the lock keys, Print Screen, Menu), and keys taken from
// two connections could not be put back in order: X hands a window's key
// events to every client that selects them, so this connection selects them
// on the tool's window, freeglut's stops selecting them, and every key press
// reaches the layer's key handler from here. Used on the main thread alone,
// beside freeglut.
class XKeys {
public:
  XKeys() = default;
  ~XKeys();
  XKeys(const XKeys &) = delete;
  XKeys &operator=(const XKeys &) = delete;

  // Takes the keys of the X window `window`, which freeglut's connection
  // `glut_display` shows, away from freeglut; false when no connection of
  // their own could be had, and freeglut keeps them.
  bool watch(void *glut_display, unsigned long window);
  // Hands every key press that has arrived to the key handler.
  void read();
  // The connection's descriptor, readable when events arrive; -1 without one.
  int descriptor() const;
  // Whether events have been read from the connection but not yet handled.
  bool queued() const;

private:
  // Hands one event of either connection to the key handler.
  void take(void *event);
  // The keys that freeglut's connection got before this one selected them.
  void take_earlier(void *glut_display);

  void *display_ = nullptr;
  // Keys down and not yet released whose presses do not repeat.
  std::set<unsigned> held_;
};
