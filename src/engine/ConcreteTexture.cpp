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

ConcreteTexture::~ConcreteTexture() {
  TextureRegistry::remove(*this);
  destroyGpuCopy();
}

SDL_Texture* ConcreteTexture::handleFor(SDL_Renderer* renderer) const {
  if (gpu_ && owner_ == renderer) return gpu_;
  rebuild(renderer);
  return gpu_;
}

void ConcreteTexture::rebuild(SDL_Renderer* renderer) const {
  destroyGpuCopy();
  if (bitmap_.empty() || !renderer) return;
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
