#pragma once

#include "platform/page.h"
#include "platform/window/frame_ring.h"

#include <cstdint>
#include <optional>

// The pacing thread's frame building: the visible page through its palette
// into the ring, skipped while the page is unchanged.
class FrameSource {
public:
  // Builds a frame when the page changed since the last one, or when
  // `forced`; true when one was built.
  bool build(const Page &page, FrameRing &ring, bool forced);
  // Whether the page changed since the last frame built from it.
  bool behind(const Page &page) const;

private:
  std::optional<uint64_t> built_version_;
};
