#include "platform/window/glut_window.h"

#include "platform/window/frame_texture.h"
#include "platform/window/key_translate.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr unsigned redisplay_period_ms = 16;
constexpr int first_width = 640;
constexpr int first_height = 400;

struct WindowState {
  Layer *layer = nullptr;
  WindowBackend *backend = nullptr;
  FrameRing *ring = nullptr;
  FrameTexture texture;
  int id = 0;
  bool gone = false;
  // The window's size, and the frame's size that it is to have.
  int width = first_width;
  int height = first_height;
  int wanted_width = first_width;
  int wanted_height = first_height;
  // Probed at start-up; frames reach the screen without framebuffer objects.
  bool framebuffer_objects = false;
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

void on_display() {
  WindowState &w = *window;
  if (const Frame *frame = w.ring->show_newest()) {
    w.texture.upload(*frame);
    if (frame->width != w.wanted_width || frame->height != w.wanted_height) {
      w.wanted_width = frame->width;
      w.wanted_height = frame->height;
      size_fix(w.wanted_width, w.wanted_height);
      glutReshapeWindow(w.wanted_width, w.wanted_height);
    }
  }
  glViewport(0, 0, w.width, w.height);
  w.texture.draw();
  glutSwapBuffers();
}

void on_reshape(int width, int height) {
  WindowState &w = *window;
  w.width = width;
  w.height = height;
  if (width != w.wanted_width || height != w.wanted_height) glutReshapeWindow(w.wanted_width, w.wanted_height);
  glutPostRedisplay();
}

void on_keyboard(unsigned char character, int, int) {
  key_press(key_from_glut_character(character, glutGetModifiers()));
}

void on_special(int key, int, int) {
  if (const std::optional<KeyStroke> press = key_from_glut_special(key, glutGetModifiers())) key_press(*press);
}

// Shows what changed since the last tick; an idle window draws nothing.
void on_timer(int) {
  WindowState &w = *window;
  if (w.gone) return;
  if (w.backend->take_title_changed()) {
    const std::string title = title_now(*w.layer);
    glutSetWindowTitle(title.c_str());
    w.backend->window_shown(static_cast<uint32_t>(w.id), title);
  }
  if (w.ring->newer_ready()) glutPostRedisplay();
  glutTimerFunc(redisplay_period_ms, on_timer, 0);
}

// The close button: freeglut removes the window; the pacing thread ends the tool.
void on_close() {
  WindowState &w = *window;
  w.gone = true;
  w.backend->window_shown(0, "");
  w.backend->close_request();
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

  // A title set from here on is applied by the next tick.
  backend.take_title_changed();
  const std::string title = title_now(layer);
  w.id = glutCreateWindow(title.c_str());
  backend.window_shown(static_cast<uint32_t>(w.id), title);

  const GLenum glew = glewInit();
  if (glew != GLEW_OK)
    std::fprintf(stderr, "velkaro: OpenGL extensions unavailable: %s\n",
                 reinterpret_cast<const char *>(glewGetErrorString(glew)));
  w.framebuffer_objects = GLEW_EXT_framebuffer_object || GLEW_ARB_framebuffer_object;
  size_fix(first_width, first_height);
  class_set();

  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  glutKeyboardFunc(on_keyboard);
  glutSpecialFunc(on_special);
  glutCloseFunc(on_close);
  glutTimerFunc(redisplay_period_ms, on_timer, 0);
  glutMainLoop();
}
