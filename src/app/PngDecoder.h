#pragma once

#include <cstdint>
#include <future>
#include <span>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace vlback {

// Decodes PNG bytes into a straight-alpha RGBA bitmap on a worker thread, so the two
// atlases decode side by side at start. Only the pixels are made off the main thread:
// the textures (and the engine's registry of them) are made on it.
class PngDecoder {
 public:
  // The bytes must stay alive until the result is taken.
  static std::future<platform::Result<engine::Bitmap>> decodeAsync(std::span<const std::uint8_t> png);
  static platform::Result<engine::Bitmap> decode(std::span<const std::uint8_t> png);
};

}  // namespace vlback
