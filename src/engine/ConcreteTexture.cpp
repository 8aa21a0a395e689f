/*
 * Keeps a texture's pixels as a plain or a packed bitmap, and keeps the texture in TextureRegistry
 * from construction until destruction.
 */
#include "engine/ConcreteTexture.h"

#include "engine/TextureRegistry.h"

namespace engine {

// The base is initialised before bitmap_, so the size is read before the bitmap is moved away.
ConcreteTexture::ConcreteTexture(Bitmap bitmap, TextureOptions options)
    : Texture(Rect{0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}, std::nullopt),
      bitmap_(std::move(bitmap)),
      options_(options) {
  TextureRegistry::add(*this);
}

ConcreteTexture::ConcreteTexture(PackedBitmap::Pixels packed, TextureOptions options)
    : Texture(Rect{0, 0, static_cast<float>(packed.width), static_cast<float>(packed.height)}, std::nullopt),
      packed_(std::move(packed)),
      options_(options) {
  TextureRegistry::add(*this);
}

ConcreteTexture::~ConcreteTexture() {
  TextureRegistry::remove(*this);
}

platform::Result<Bitmap> ConcreteTexture::pixels() const {
  if (!packed_) return bitmap_;
  return PackedBitmap::unpack(packed_->bytes);
}

}  // namespace engine
