/*
 * Converts between frames and 8-bit RGB PNG files through libpng's simplified image API. A page is
 * copied into a frame while its lock is held, and the file is written after the lock is let go.
 */
#include "platform/page/detail/page_png.h"

#include <png.h>

#include <cstring>
#include <mutex>

bool frame_png_write(const Frame &frame, const std::string &path) {
  // Each pixel's top byte is dropped and the low three become R, G and B; 0xFF102030 gives 0x10,
  // 0x20, 0x30.
  std::vector<uint8_t> rgb(frame.pixels.size() * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(frame.pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(frame.pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(frame.pixels[i]);
  }
  png_image image;
  // The simplified API wants a zeroed image with its version set before any call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool page_png_write(const Page &page, const std::string &path) {
  Frame frame;
  {
    std::lock_guard<std::mutex> guard(page.lock);
    // The lock covers only building the frame, not the slower file write.
    frame_build(page, frame);
  }
  return frame_png_write(frame, path);
}

bool frame_png_read(const std::string &path, Frame &frame) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Asking for RGB after the header is read makes libpng convert any PNG kind to 8-bit RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  // The frame is written only after both reads succeed, so a failure leaves it as it was.
  frame.width = static_cast<int32_t>(image.width);
  frame.height = static_cast<int32_t>(image.height);
  frame.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = 0xFF000000u | uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  return true;
}
