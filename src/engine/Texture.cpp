#include "engine/Texture.h"

#include "engine/ConcreteTexture.h"
#include "engine/PngCodec.h"

namespace engine {

std::unique_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(bitmap), options);
}

std::unique_ptr<Texture> Texture::fromPacked(PackedBitmap::Pixels packed, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(packed), options);
}

platform::Result<std::unique_ptr<Texture>> Texture::fromPng(std::span<const std::uint8_t> bytes,
                                                            TextureOptions options) {
  auto bitmap = PngCodec::decode(bytes);
  if (!bitmap) return platform::Error{"texture: " + bitmap.error()};
  return std::unique_ptr<Texture>(std::make_unique<ConcreteTexture>(std::move(bitmap).value(), options));
}

}  // namespace engine
