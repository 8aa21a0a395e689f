#pragma once

#include <filesystem>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace engine {

// Bitmaps written as PNG files (screenshots). The application reads no PNG: its pictures
// are packed at build time.
class PngCodec {
 public:
  static platform::Status encode(const Bitmap& bitmap, const std::filesystem::path& file);
};

}  // namespace engine
