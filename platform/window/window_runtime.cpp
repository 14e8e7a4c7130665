#include "platform/window/window_runtime.h"

#include "platform/runtime/detail/layer.h"
#include "platform/runtime/detail/shutdown.h"
#include "platform/runtime/errors.h"
#include "platform/window/detail/frame_ring.h"
#include "platform/window/detail/glut_window.h"
#include "platform/window/detail/pacing_thread.h"
#include "platform/window/detail/signal_thread.h"
#include "platform/window/detail/timer_thread.h"
#include "platform/window/detail/window_backend.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>
#include <unistd.h>

namespace {

// Before any thread starts: without a display there is nothing to run for.
// The connection stays open: a server that resets when its last client
// leaves (Xvfb does) would otherwise refuse freeglut's connection. Its
// descriptor tells the end whether the server is still there.
int display_check() {
  if (Display *display = XOpenDisplay(nullptr)) return ConnectionNumber(display);
  const char *name = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "velkaro: cannot open the X display \"%s\"; the window needs a running X server (see DISPLAY).\n",
               name != nullptr ? name : "");
  std::_Exit(1);
}

// The settings file and the demo files lie beside the executable.
void enter_executable_folder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(executable.parent_path(), error);
}

} // namespace

void window_runtime_run(void (*program)()) {
  auto *signals = new SignalThread();
  const int display_connection = display_check();
  // The window is small and changes seldom: where Mesa's software renderer
  // draws it, it draws on the main thread instead of waking a thread per
  // core for every frame; and the tool writes no file, so the driver keeps
  // no cache of its shaders under the home folder. Set before any thread
  // starts; the user's own settings stand.
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);

  // Made once and never destroyed: the threads use them until the process ends.
  auto *backend = new WindowBackend();
  backend->display_kept(display_connection);
  auto *layer_object = new Layer(std::unique_ptr<Backend>(backend));
  layer_install(layer_object);
  // A text or page that cannot be had ends the tool with the critical box.
  std::set_new_handler([] { runtime_error_raise(error_out_of_memory); });
  enter_executable_folder();

  auto *ring = new FrameRing();
  auto *timer = new TimerThread();
  auto *pacing = new PacingThread(*layer_object, *backend, *ring, *timer);
  std::thread([program] { program_thread_run(program); }).detach();
  timer->start();
  pacing->start();
  signals->start(*backend);

  glut_window_run(*layer_object, *backend, *ring);
  // The window is gone; the pacing thread's shutdown ends the process.
  for (;;) pause();
}
