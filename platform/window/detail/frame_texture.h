#pragma once

#include "platform/page/detail/frame.h"

#include <GL/glew.h>

// A frame on screen as an OpenGL texture, drawn on a quad that fills the
// viewport: texel for pixel when the viewport has the frame's size.
class FrameTexture {
public:
  // Needs the window's OpenGL context to be current.
  void upload(const Frame &frame);
  // Draws into the current viewport, once something has been uploaded.
  void draw() const;

private:
  GLuint id_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool mipmapped_ = false;
};
