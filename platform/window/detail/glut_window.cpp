#include "platform/window/detail/glut_window.h"

#include "platform/window/detail/frame_texture.h"
#include "platform/window/detail/key_translate.h"
#include "platform/window/detail/menu_press.h"
#include "platform/window/detail/menu_strip.h"
#include "platform/window/detail/x_keys.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// How often a menu highlight that outlasts its mouse button is looked at.
constexpr int menu_linger_look_ms = 16;
constexpr int first_width = 640;
constexpr int first_height = 400;

struct WindowState {
  Layer *layer = nullptr;
  WindowBackend *backend = nullptr;
  FrameRing *ring = nullptr;
  FrameTexture texture;
  int id = 0;
  bool gone = false;
  // The window's size, the size of the frame on screen, and the size the
  // window is to have: the frame's, and the menu bar's strip above it.
  int width = first_width;
  int height = first_height;
  int frame_width = first_width;
  int frame_height = first_height;
  int wanted_width = first_width;
  int wanted_height = first_height;
  // The menu bar as last drawn, the mouse on it, and its strip.
  MenuBarView bar;
  MenuPress press;
  FrameTexture strip_texture;
  Frame strip;
  bool strip_stale = false;
  // freeglut was given work that it does at its next turn: a redisplay or a new size.
  bool glut_work = false;
  XKeys keys;
};

WindowState *window = nullptr;

// The title as the title bar shows it: up to its first zero byte.
std::string title_now(const Layer &l) {
  std::lock_guard<std::mutex> guard(l.title_lock);
  return l.title_set ? std::string(l.title.c_str()) : std::string("Untitled");
}

// The user cannot resize the window: its smallest and largest size are the
// frame's size.
void size_fix(int width, int height) {
  Display *display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(display, drawable, &hints);
}

// freeglut names no class; scripts and window managers find the tool by it.
void class_set() {
  Display *display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  char name[] = "velkaro";
  char class_name[] = "Velkaro";
  XClassHint hint{name, class_name};
  XSetClassHint(display, drawable, &hint);
}

void redisplay(WindowState &w) {
  glutPostRedisplay();
  w.glut_work = true;
}

void reshape(WindowState &w, int width, int height) {
  glutReshapeWindow(width, height);
  w.glut_work = true;
}

int strip_height(const WindowState &w) { return w.bar.attached ? menu_strip_height : 0; }

// The window takes the frame's size, grown by the strip when there is a bar.
void size_follow(WindowState &w) {
  const int width = w.frame_width;
  const int height = w.frame_height + strip_height(w);
  if (width == w.wanted_width && height == w.wanted_height) return;
  w.wanted_width = width;
  w.wanted_height = height;
  size_fix(width, height);
  reshape(w, width, height);
}

// Brings the bar's highlight up to date with the mouse, and has the strip
// drawn anew when the bar changed.
void menu_follow(WindowState &w) {
  MenuStore &store = w.layer->menus;
  MenuBarView bar = menu_bar_view(store);
  const int32_t lit = w.press.lit(w.backend->clock_ms(), bar.seen);
  if (bar.attached && lit != bar.highlighted) {
    menu_bar_highlight(store, lit);
    bar = menu_bar_view(store);
  }
  if (bar.version == w.bar.version) return;
  w.bar = std::move(bar);
  w.strip_stale = true;
  redisplay(w);
}

// The bar's item under the mouse at x, y in the window, -1 for none.
int32_t menu_item_under(const WindowState &w, int x, int y) {
  return w.bar.attached ? menu_strip_item_at(w.bar.texts, x, y) : -1;
}

void on_display() {
  WindowState &w = *window;
  if (const Frame *frame = w.ring->show_newest()) {
    w.texture.upload(*frame);
    if (frame->width != w.frame_width) w.strip_stale = true;
    w.frame_width = frame->width;
    w.frame_height = frame->height;
  }
  if (w.strip_stale && w.bar.attached) {
    menu_strip_draw(w.bar, w.frame_width, w.strip);
    w.strip_texture.upload(w.strip);
  }
  w.strip_stale = false;
  size_follow(w);
  glViewport(0, 0, w.width, w.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int strip = strip_height(w);
  glViewport(0, 0, w.width, w.height > strip ? w.height - strip : 0);
  w.texture.draw();
  if (strip > 0) {
    glViewport(0, w.height - strip, w.width, strip);
    w.strip_texture.draw();
  }
  glutSwapBuffers();
}

void on_reshape(int width, int height) {
  WindowState &w = *window;
  w.width = width;
  w.height = height;
  if (width != w.wanted_width || height != w.wanted_height) reshape(w, w.wanted_width, w.wanted_height);
  redisplay(w);
}

void on_keyboard(unsigned char character, int, int) {
  key_press(key_from_glut_character(character, glutGetModifiers()));
}

void on_special(int key, int, int) {
  if (const std::optional<KeyStroke> press = key_from_glut_special(key, glutGetModifiers())) key_press(*press);
}

void on_mouse(int button, int state, int x, int y) {
  WindowState &w = *window;
  if (button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_DOWN)
    w.press.press(menu_item_under(w, x, y), w.backend->clock_ms());
  else
    w.press.release();
  menu_follow(w);
}

// The pointer moved with a button held.
void on_motion(int x, int y) {
  WindowState &w = *window;
  w.press.move(menu_item_under(w, x, y), w.backend->clock_ms());
  menu_follow(w);
}

// Brings the window up to date with what the other threads changed and
// what X sent on the keys' own connection: keys, the title, the menu bar, a
// new frame.
void follow(WindowState &w) {
  w.keys.read();
  if (w.backend->take_title_changed()) {
    const std::string title = title_now(*w.layer);
    glutSetWindowTitle(title.c_str());
    w.backend->window_shown(static_cast<uint32_t>(w.id), title);
  }
  menu_follow(w);
  if (w.ring->newer_ready()) redisplay(w);
}

// Sleeps until there is something to do: X events on either connection, a
// wake-up from another thread, or a menu highlight to look at again.
void work_wait(WindowState &w, Display *display) {
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0 || w.keys.queued()) return;
  std::array<pollfd, 3> watched = {{{ConnectionNumber(display), POLLIN, 0},
                                    {w.backend->window_wake_descriptor(), POLLIN, 0},
                                    {w.keys.descriptor(), POLLIN, 0}}};
  const nfds_t count = w.keys.descriptor() >= 0 ? 3 : 2;
  const int timeout_ms = w.press.lingers() ? menu_linger_look_ms : -1;
  while (poll(watched.data(), count, timeout_ms) < 0 && errno == EINTR) {
  }
}

// freeglut's event loop, driven by events: freeglut handles X events and
// shows frames when there are some, and the thread sleeps in between.
void event_loop(WindowState &w) {
  Display *display = glXGetCurrentDisplay();
  for (;;) {
    w.backend->window_wake_take();
    follow(w);
    // What freeglut is given during its turn (a display that resizes the
    // window, a reshape that asks for a display) it does at its next one.
    do {
      w.glut_work = false;
      glutMainLoopEvent();
    } while (w.glut_work && !w.gone);
    if (w.gone) {
      // freeglut has destroyed the window; the server removes it now, not
      // when the process ends, which a box or command may hold off.
      XFlush(display);
      return;
    }
    work_wait(w, display);
  }
}

// The close button: freeglut removes the window; the pacing thread ends the tool.
void on_close() {
  WindowState &w = *window;
  w.gone = true;
  w.backend->window_shown(0, "");
  w.backend->close_request();
}

// The X server went away (a logout, its crash). Xlib would end the process
// when this returns, running exit handlers under the program thread's feet:
// the orderly end ends it instead, and this thread, the only one that uses
// the connections to the server, waits for that.
int on_display_lost(Display *) {
  window->backend->display_lost();
  for (;;) pause();
}

void on_glut_error(const char *format, va_list arguments) {
  std::fprintf(stderr, "velkaro: the window cannot be shown: ");
  std::vfprintf(stderr, format, arguments);
  std::fprintf(stderr, "\n");
  std::fflush(nullptr);
  std::_Exit(1);
}

} // namespace

void glut_window_run(Layer &layer, WindowBackend &backend, FrameRing &ring) {
  window = new WindowState{};
  WindowState &w = *window;
  w.layer = &layer;
  w.backend = &backend;
  w.ring = &ring;

  // The tool takes no command-line options, so freeglut sees none.
  int argc = 1;
  char name[] = "velkaro";
  char *argv[] = {name, nullptr};
  glutInitErrorFunc(on_glut_error);
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowSize(first_width, first_height);

  // A title set from here on is applied by the event loop.
  backend.take_title_changed();
  const std::string title = title_now(layer);
  w.id = glutCreateWindow(title.c_str());
  backend.window_shown(static_cast<uint32_t>(w.id), title);

  const GLenum glew = glewInit();
  if (glew != GLEW_OK)
    std::fprintf(stderr, "velkaro: OpenGL extensions unavailable: %s\n",
                 reinterpret_cast<const char *>(glewGetErrorString(glew)));
  size_fix(first_width, first_height);
  class_set();
  XSetIOErrorHandler(on_display_lost);
  if (!w.keys.watch(glXGetCurrentDisplay(), glXGetCurrentDrawable())) {
    glutKeyboardFunc(on_keyboard);
    glutSpecialFunc(on_special);
  }

  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  glutMouseFunc(on_mouse);
  glutMotionFunc(on_motion);
  glutCloseFunc(on_close);
  event_loop(w);
}
