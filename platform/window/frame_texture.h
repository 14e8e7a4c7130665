#pragma once

#include "platform/frame.h"

#include <GL/glew.h>

// The frame on screen as an OpenGL texture, drawn on a quad that fills the
// window: texel for pixel when the window has the frame's size.
class FrameTexture {
public:
  // Needs the window's OpenGL context to be current.
  void upload(const Frame &frame);
  void draw() const;

private:
  GLuint id_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool mipmapped_ = false;
};
