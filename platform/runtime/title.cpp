/*
 * Stores the title under its lock, marks it set, then tells the backend it changed.
 */
#include "platform/runtime/title.h"

#include "platform/runtime/detail/layer.h"

void window_title_set(const TextValue &title) {
  if (error_pending()) return;
  Layer &l = layer();
  {
    std::lock_guard<std::mutex> guard(l.title_lock);
    l.title.assign(title.view());
    l.title_set = true;
  }
  l.backend->title_changed();
}
