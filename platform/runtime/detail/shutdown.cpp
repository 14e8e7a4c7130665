#include "platform/runtime/detail/shutdown.h"

#include "platform/files/files.h"

#include <cstdlib>

bool shutdown_requested(const Layer &l) { return l.words.stop_flag != 0; }

void shutdown_begin(Layer &l) {
  // In this order: a check that clears the event flag then sees stop_all_flag.
  l.words.stop_all_flag = 1;
  l.words.event_flag = 1;
  l.backend->shutdown_begun();
}

int shutdown_finish(Layer &l) {
  // An error left pending by No would make the close do nothing.
  l.words.pending_error = 0;
  file_close(0, {});
  // Every orderly end is a success: Escape, No in an error box, Break and the close button alike.
  return 0;
}

void program_thread_run(const std::function<void()> &routine) {
  routine();
  layer().words.stop_flag = 1;
  program_thread_stop(layer());
}

void program_thread_stop(Layer &l) {
  l.backend->program_thread_stopped();
  // Every backend's stop parks or unwinds the thread; returning would run on past the end.
  std::abort();
}
