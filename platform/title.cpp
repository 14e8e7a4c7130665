/*
 * Unless an error is pending, stores the title under its lock, then notifies the backend unlocked.
 */
#include "platform/title.h"

#include "platform/layer.h"

void window_title_set(const TextValue &title) {
  Layer &l = layer();
  if (l.words.pending_error != 0) return;
  {
    std::lock_guard<std::mutex> guard(l.title_lock);
    l.title.assign(title.view());
    l.title_set = true;
  }
  l.backend->title_changed();
}
