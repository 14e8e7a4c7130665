/*
 * Opens a second X connection that selects key and focus events on the tool's window, and gives
 * each first press of a recognised key to the key handler. read drains what is pending, while
 * descriptor and queued let a wait loop know when to call it. held_ drops repeats of a held key
 * and is emptied on focus changes.
 */
#include "platform/window/detail/dropped_keys.h"

#include "platform/input/keyboard.h"
#include "platform/window/detail/key_translate.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

Display *x(void *display) { return static_cast<Display *>(display); }

} // namespace

DroppedKeys::~DroppedKeys() {
  if (display_ != nullptr) XCloseDisplay(x(display_));
}

bool DroppedKeys::watch(unsigned long window) {
  if (window == 0) return false;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return false;
  // A held key then repeats its presses without releases in between.
  XkbSetDetectableAutoRepeat(x(display_), True, nullptr);
  XSelectInput(x(display_), window, KeyPressMask | KeyReleaseMask | FocusChangeMask);
  XFlush(x(display_));
  return true;
}

void DroppedKeys::read() {
  if (display_ == nullptr) return;
  Display *display = x(display_);
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == FocusIn || event.type == FocusOut) {
      // A key released while the window had no focus sends no release here.
      held_.clear();
    } else if (event.type == KeyRelease) {
      // Keyed by keycode, so a release matches its press even if the modifiers changed in between.
      held_.erase(event.xkey.keycode);
    } else if (event.type == KeyPress) {
      // Level 0 of the key's keysyms is used, the unshifted symbol; the modifiers come from the
      // event's state.
      const std::optional<KeyStroke> press = key_from_x_keysym(XLookupKeysym(&event.xkey, 0), event.xkey.state);
      if (press && held_.insert(event.xkey.keycode).second) key_press(*press);
    }
  }
}

int DroppedKeys::descriptor() const { return display_ != nullptr ? ConnectionNumber(x(display_)) : -1; }

bool DroppedKeys::queued() const { return display_ != nullptr && XEventsQueued(x(display_), QueuedAlready) > 0; }
