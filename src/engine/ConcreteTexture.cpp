#include "engine/ConcreteTexture.h"

#include <SDL.h>

#include "engine/TextureRegistry.h"
#include "platform/Log.h"

namespace engine {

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

platform::Result<Bitmap> ConcreteTexture::pixels() const {
  if (!packed_) return bitmap_;
  return PackedBitmap::unpack(packed_->bytes);
}

ConcreteTexture::~ConcreteTexture() {
  TextureRegistry::remove(*this);
  destroyGpuCopy();
}

SDL_Texture* ConcreteTexture::handleFor(SDL_Renderer* renderer) const {
  if (gpu_ && owner_ == renderer) return gpu_;
  rebuild(renderer);
  return gpu_;
}

// Unpacked into a locked streaming texture: in the software renderer that is the
// texture's own memory, under OpenGL the buffer SDL uploads from on unlocking.
SDL_Texture* ConcreteTexture::uploadPacked(SDL_Renderer* renderer) const {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     packed_->width, packed_->height);
  if (!t) {
    platform::logError("texture: cannot create ", packed_->width, "x", packed_->height, ": ", SDL_GetError());
    return nullptr;
  }
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &memory, &pitch) != 0) {
    platform::logError("texture: cannot fill ", packed_->width, "x", packed_->height, ": ", SDL_GetError());
    SDL_DestroyTexture(t);
    return nullptr;
  }
  const auto unpacked = PackedBitmap::unpackBgra(*packed_, static_cast<std::uint8_t*>(memory), pitch);
  SDL_UnlockTexture(t);
  if (!unpacked) {
    platform::logError("texture: cannot unpack ", packed_->width, "x", packed_->height, ": ",
                       unpacked.error());
    SDL_DestroyTexture(t);
    return nullptr;
  }
  opaque_ = unpacked.value();
  return t;
}

void ConcreteTexture::rebuild(SDL_Renderer* renderer) const {
  destroyGpuCopy();
  if (!renderer) return;
  if (packed_) {
    SDL_Texture* t = uploadPacked(renderer);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, !options_.smoothing ? SDL_ScaleModeNearest
                               : options_.mipmaps  ? SDL_ScaleModeBest
                                                   : SDL_ScaleModeLinear);
    gpu_ = t;
    owner_ = renderer;
    return;
  }
  if (bitmap_.empty()) return;
  // ABGR8888 is R, G, B, A in memory order on every host: the bitmap's own layout.
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     bitmap_.width, bitmap_.height);
  if (!t) {
    platform::logError("texture: cannot create ", bitmap_.width, "x", bitmap_.height, ": ", SDL_GetError());
    return;
  }
  if (SDL_UpdateTexture(t, nullptr, bitmap_.pixels.data(), bitmap_.width * 4) != 0) {
    platform::logError("texture: cannot upload ", bitmap_.width, "x", bitmap_.height, ": ", SDL_GetError());
    SDL_DestroyTexture(t);
    return;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, !options_.smoothing ? SDL_ScaleModeNearest
                             : options_.mipmaps  ? SDL_ScaleModeBest
                                                 : SDL_ScaleModeLinear);
  gpu_ = t;
  owner_ = renderer;
}

void ConcreteTexture::release(SDL_Renderer* renderer) const {
  if (owner_ == renderer) destroyGpuCopy();
}

void ConcreteTexture::destroyGpuCopy() const {
  if (gpu_) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  owner_ = nullptr;
}

}  // namespace engine
