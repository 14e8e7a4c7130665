/*
 * Looks up a window by title through the layer's backend; a null title finds none.
 */
#include "platform/runtime/detail/layer.h"
#include "platform/winapi/user32.h"

HWND FindWindowA(const char * /*class_name*/, const char *window_name) {
  if (window_name == nullptr) return 0;
  return layer().backend->find_window(window_name);
}
