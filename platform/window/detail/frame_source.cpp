/*
 * Builds a frame from the page only when it is forced, or when the page version moved and the
 * content differs from what the last frame was built from.
 */
#include "platform/window/detail/frame_source.h"

bool FrameSource::build(const Page &page, FrameRing &ring, bool forced) {
  const PageElsewhereGuard guard(page);
  if (!forced && built_version_ == page.version) return false;
  // Recorded before the content check, so an unchanged redraw still leaves behind() false without
  // building a frame.
  built_version_ = static_cast<uint64_t>(page.version);
  // No frame, upload or redraw for what the window shows already.
  if (!forced && shows(page)) return false;
  frame_build(page, ring.build_begin());
  ring.build_end();
  shown_width_ = page.width;
  shown_pixels_ = page.pixels();
  shown_palette_ = page.palette;
  return true;
}

bool FrameSource::shows(const Page &page) const {
  return page.width == shown_width_ && page.palette == shown_palette_ && page.pixels() == shown_pixels_;
}

bool FrameSource::behind(const Page &page) const {
  const PageElsewhereGuard guard(page);
  return built_version_ != static_cast<uint64_t>(page.version);
}
