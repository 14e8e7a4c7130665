/*
 * Maps each page pixel's low four bits through the palette, made opaque, into the frame; reading
 * the pixels first paints every waiting glyph.
 */
#include "platform/page/detail/frame.h"

void frame_build(const Page &page, Frame &frame) {
  frame.width = page.width;
  frame.height = page.height;
  const std::vector<uint8_t> &pixels = page.pixels();
  frame.pixels.resize(pixels.size());
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | page.palette[i];
  for (size_t i = 0; i < pixels.size(); ++i) frame.pixels[i] = colours[pixels[i] & 15u];
}
