/*
 * Keeps one GL texture holding the latest frame and draws it over the whole viewport. upload
 * reuses the storage when the size is unchanged and not mipmapped; otherwise it allocates anew,
 * falling back to GLU mipmaps when that fails.
 */
#include "platform/window/detail/frame_texture.h"

#include <GL/glu.h>

void FrameTexture::upload(const Frame &frame) {
  if (frame.pixels.empty()) return;
  if (id_ == 0) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // 0xFFRRGGBB in memory order is blue, green, red, alpha.
  const void *pixels = frame.pixels.data();
  // Drains errors left pending, so the check after glTexImage2D sees only its own.
  while (glGetError() != GL_NO_ERROR) {
  }
  // After a mipmap fallback, the storage GLU made need not match the frame's size, so it is
  // rebuilt rather than updated in place.
  if (frame.width == width_ && frame.height == height_ && !mipmapped_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    mipmapped_ = false;
    if (glGetError() != GL_NO_ERROR) {
      // Sizes the implementation cannot take as they are: GLU scales them.
      gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, frame.width, frame.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
      mipmapped_ = true;
    }
    width_ = frame.width;
    height_ = frame.height;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped_ ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void FrameTexture::draw() const {
  if (id_ == 0) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The top edge is at y 0, so the frame's first row lands at the top of the viewport.
  glOrtho(0, 1, 1, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}
