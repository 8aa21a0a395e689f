#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace engine {

// PNG files to and from straight-alpha RGBA bitmaps. Safe on any thread.
class PngCodec {
 public:
  static platform::Result<Bitmap> decode(std::span<const std::uint8_t> png);
  static platform::Status encode(const Bitmap& bitmap, const std::filesystem::path& file);
};

}  // namespace engine
