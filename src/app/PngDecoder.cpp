/*
 * Passes PNG bytes to the engine's codec, directly or on a new thread; the lambda copies the span,
 * not the bytes.
 */
#include "app/PngDecoder.h"

#include "engine/PngCodec.h"

namespace vlback {

std::future<platform::Result<engine::Bitmap>> PngDecoder::decodeAsync(std::span<const std::uint8_t> png) {
  return std::async(std::launch::async, [png] { return decode(png); });
}

platform::Result<engine::Bitmap> PngDecoder::decode(std::span<const std::uint8_t> png) {
  return engine::PngCodec::decode(png);
}

}  // namespace vlback
