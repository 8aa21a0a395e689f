#pragma once

#include <png.h>

#include <filesystem>
#include <optional>

#include "engine/Bitmap.h"

namespace testing_support {

// Reads back a PNG the application wrote (a screenshot), as straight-alpha pixels in the
// bitmap's order. The application itself reads no PNG; only the tests of what it writes do.
inline std::optional<engine::Bitmap> readPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;
  engine::Bitmap bitmap =
      engine::Bitmap::uninitialised(static_cast<int>(image.width), static_cast<int>(image.height));
  const bool read =
      png_image_finish_read(&image, nullptr, bitmap.pixels.data(), bitmap.width * 4, nullptr) != 0;
  png_image_free(&image);
  if (!read) return std::nullopt;
  return bitmap;
}

}  // namespace testing_support
