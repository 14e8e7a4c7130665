#pragma once

#include "platform/page/detail/page.h"
#include "platform/window/detail/frame_ring.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The pacing thread's frame building: the visible page through its palette
// into the ring, skipped while the page is unchanged.
class FrameSource {
public:
  // Builds a frame when the page changed since the last one, or when
  // `forced`; true when one was built. A page drawn again just as the last
  // frame showed it (a reload of a log that did not change) is unchanged.
  bool build(const Page &page, FrameRing &ring, bool forced);
  // Whether the page changed since the last frame built from it.
  bool behind(const Page &page) const;

private:
  bool shows(const Page &page) const;

  std::optional<uint64_t> built_version_;
  // What the last frame was built from.
  int32_t shown_width_ = 0;
  std::vector<uint8_t> shown_pixels_;
  std::array<uint32_t, 16> shown_palette_{};
};
