#pragma once

#include "platform/page/detail/frame.h"
#include "platform/page/detail/page.h"

#include <string>

// PNG pictures of pages and frames, for tests and tools: a failing page test
// writes one to look at, and later tests compare a page with a committed one.

// Writes `frame` as an 8-bit RGB picture; false when the file cannot be written.
bool frame_png_write(const Frame &frame, const std::string &path);

// Writes `page` as seen through its palette; takes the page's lock.
bool page_png_write(const Page &page, const std::string &path);

// Reads a picture of any PNG kind into `frame` as 0xFFRRGGBB pixels, its
// transparency dropped; false, with `frame` unchanged, when it cannot be read.
bool frame_png_read(const std::string &path, Frame &frame);
