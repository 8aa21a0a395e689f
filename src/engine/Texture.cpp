/*
 * Both factories move the pixels they are given into a ConcreteTexture and hand it back as a
 * plain, uniquely owned Texture.
 */
#include "engine/Texture.h"

#include "engine/ConcreteTexture.h"

namespace engine {

std::unique_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(bitmap), options);
}

std::unique_ptr<Texture> Texture::fromPacked(PackedBitmap::Pixels packed, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(packed), options);
}

}  // namespace engine
