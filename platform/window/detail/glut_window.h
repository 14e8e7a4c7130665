#pragma once

#include "platform/runtime/detail/layer.h"
#include "platform/window/detail/frame_ring.h"
#include "platform/window/detail/window_backend.h"

// Creates the window and runs freeglut's event loop on the calling thread,
// the process's main thread, which alone makes freeglut and OpenGL calls.
// Returns once the window's close button has removed the window.
void glut_window_run(Layer &layer, WindowBackend &backend, FrameRing &ring);
