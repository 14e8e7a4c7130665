#include "platform/window/detail/x_keys.h"

#include "platform/input/keyboard.h"
#include "platform/window/detail/key_translate.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <string_view>
#include <vector>

namespace {

Display *x(void *display) { return static_cast<Display *>(display); }

constexpr long key_masks = KeyPressMask | KeyReleaseMask;

// The same key event, as two connections receive it.
bool same_key_event(const XEvent &a, const XEvent &b) {
  return a.type == b.type && a.xkey.time == b.xkey.time && a.xkey.keycode == b.xkey.keycode &&
         a.xkey.state == b.xkey.state;
}

// Takes the events of `display` already read, in order.
std::vector<XEvent> queued_events(Display *display, long mask) {
  std::vector<XEvent> events;
  XEvent event{};
  while (XCheckMaskEvent(display, mask, &event)) events.push_back(event);
  return events;
}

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
  XSync(x(display_), False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x(glut_display), window, &attributes) != 0)
    XSelectInput(x(glut_display), window, attributes.your_event_mask & ~key_masks);
  XSync(x(glut_display), False);
  // Whatever the server sent this connection before freeglut's stopped
  // taking keys has arrived now.
  XSync(x(display_), False);
  take_earlier(glut_display);
  return true;
}

void XKeys::take_earlier(void *glut_display) {
  // The window was on the screen, and so took keys, before this connection
  // selected them: those that came before went to freeglut's connection
  // alone, those between the two selections to both.
  const std::vector<XEvent> earlier = queued_events(x(glut_display), key_masks);
  const std::vector<XEvent> here = queued_events(x(display_), key_masks | FocusChangeMask);
  auto first_here = here.begin();
  while (first_here != here.end() && first_here->type != KeyPress && first_here->type != KeyRelease) ++first_here;
  for (XEvent event : earlier) {
    if (first_here != here.end() && same_key_event(event, *first_here)) break;
    take(&event);
  }
  for (XEvent event : here) take(&event);
}

void XKeys::read() {
  if (display_ == nullptr) return;
  Display *display = x(display_);
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    take(&event);
  }
}

void XKeys::take(void *taken) {
  XEvent &event = *static_cast<XEvent *>(taken);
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
    if (!press || (!key_repeats(press->key) && !held_.insert(event.xkey.keycode).second)) return;
    key_press(*press);
  }
}

int XKeys::descriptor() const { return display_ != nullptr ? ConnectionNumber(x(display_)) : -1; }

bool XKeys::queued() const { return display_ != nullptr && XEventsQueued(x(display_), QueuedAlready) > 0; }
