/*
 * Builds a frame into the ring only when the page's version differs from the last one built, or
 * when forced.
 */
#include "platform/window/frame_source.h"

bool FrameSource::build(const Page &page, FrameRing &ring, bool forced) {
  const PageElsewhereGuard guard(page);
  // Before the first build, built_version_ is empty and equals no version, so the first call
  // always builds.
  if (!forced && built_version_ == page.version) return false;
  frame_build(page, ring.build_begin());
  ring.build_end();
  built_version_ = static_cast<uint64_t>(page.version);
  return true;
}

bool FrameSource::behind(const Page &page) const {
  const PageElsewhereGuard guard(page);
  return built_version_ != static_cast<uint64_t>(page.version);
}
