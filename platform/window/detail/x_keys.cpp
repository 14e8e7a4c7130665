#include "platform/window/detail/x_keys.h"

#include "platform/input/keyboard.h"
#include "platform/window/detail/key_translate.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <string_view>

namespace {

Display *x(void *display) { return static_cast<Display *>(display); }

constexpr long key_masks = KeyPressMask | KeyReleaseMask;

} // namespace

XKeys::~XKeys() {
  if (display_ != nullptr) XCloseDisplay(x(display_));
}

bool XKeys::watch(void *glut_display, unsigned long window) {
  if (window == 0) return false;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return false;
  // A held key then repeats its presses without releases in between.
  XkbSetDetectableAutoRepeat(x(display_), True, nullptr);
  XSelectInput(x(display_), window, key_masks | FocusChangeMask);
  XFlush(x(display_));
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x(glut_display), window, &attributes) != 0)
    XSelectInput(x(glut_display), window, attributes.your_event_mask & ~key_masks);
  return true;
}

void XKeys::read() {
  if (display_ == nullptr) return;
  Display *display = x(display_);
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == FocusIn || event.type == FocusOut) {
      // A key released while the window had no focus sends no release here.
      held_.clear();
    } else if (event.type == KeyRelease) {
      held_.erase(event.xkey.keycode);
    } else if (event.type == KeyPress) {
      std::array<char, 8> characters{};
      KeySym looked_up = NoSymbol;
      const int length = XLookupString(&event.xkey, characters.data(), characters.size(), &looked_up, nullptr);
      const std::optional<KeyStroke> press = key_from_x_press(
          XLookupKeysym(&event.xkey, 0), looked_up,
          std::string_view(characters.data(), static_cast<size_t>(length > 0 ? length : 0)), event.xkey.state);
      if (!press) continue;
      if (!key_repeats(press->key) && !held_.insert(event.xkey.keycode).second) continue;
      key_press(*press);
    }
  }
}

int XKeys::descriptor() const { return display_ != nullptr ? ConnectionNumber(x(display_)) : -1; }

bool XKeys::queued() const { return display_ != nullptr && XEventsQueued(x(display_), QueuedAlready) > 0; }
