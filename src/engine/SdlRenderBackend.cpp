#include "engine/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/ConcreteTexture.h"
#include "engine/TextureRegistry.h"
#include "platform/Log.h"

namespace engine {

namespace {

// A bitmap's byte order (blue, green, red, alpha), which every renderer takes: SDL names
// formats by the native 32-bit word, this one by bytes in memory.
constexpr Uint32 FORMAT = SDL_PIXELFORMAT_BGRA32;

void copyRows(const Bitmap& from, int firstRow, int rows, std::uint8_t* dst, int pitch) {
  const auto rowBytes = static_cast<std::size_t>(from.width) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * pitch, from.row(firstRow + y), rowBytes);
}

// Writes the bitmap into `t`; false (SDL's error set) when SDL refuses. Elsewhere than
// in software a streaming texture keeps a second, whole-size copy in main memory for its
// lifetime (SDL's OpenGL renderer does), so a static one is updated from the bitmap.
bool uploadBitmap(SDL_Texture* t, const Bitmap& bitmap, bool streaming) {
  if (streaming) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    copyRows(bitmap, 0, bitmap.height, static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t);
    return true;
  }
  return SDL_UpdateTexture(t, nullptr, bitmap.pixels.data(), bitmap.width * 4) == 0;
}

// Unpacks the packed pixels into `t`: straight into a streaming texture,
// elsewhere through one whole-size scratch buffer that lives only for the upload. The
// result says whether every pixel is opaque.
platform::Result<bool> uploadPacked(SDL_Texture* t, const PackedBitmap::Pixels& packed, bool streaming) {
  if (streaming) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return platform::Error{SDL_GetError()};
    auto unpacked = PackedBitmap::unpackInto(packed, static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t);
    return unpacked;
  }
  const int pitch = packed.width * 4;
  Bitmap::Pixels scratch(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(packed.height));
  auto unpacked = PackedBitmap::unpackInto(packed, scratch.data(), pitch);
  if (unpacked && SDL_UpdateTexture(t, nullptr, scratch.data(), pitch) != 0)
    return platform::Error{SDL_GetError()};
  return unpacked;
}

SDL_Rect sdlRect(const PixelBox& b) {
  return {b.x, b.y, b.w, b.h};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  TextureRegistry::addBackend(*this);
}

SdlRenderBackend::~SdlRenderBackend() {
  TextureRegistry::removeBackend(*this);
  for (auto& [texture, copy] : copies_) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  }
}

const SdlRenderBackend::Copy* SdlRenderBackend::copyFor(const ConcreteTexture& texture) {
  auto found = copies_.find(&texture);
  if (found != copies_.end() && found->second.texture) return &found->second;
  if (texture.empty()) return nullptr;
  Copy& copy = copies_[&texture];
  if (!upload(texture, copy)) return nullptr;
  return &copy;
}

bool SdlRenderBackend::createTexture(const ConcreteTexture& texture) {
  return copyFor(texture) != nullptr;
}

bool SdlRenderBackend::updateTexture(const ConcreteTexture& texture) {
  if (texture.empty()) return false;
  return upload(texture, copies_[&texture]);
}

void SdlRenderBackend::updateAll() {
  for (auto& [texture, copy] : copies_) upload(*texture, copy);
}

void SdlRenderBackend::releaseTexture(const ConcreteTexture& texture) {
  auto found = copies_.find(&texture);
  if (found == copies_.end()) return;
  if (found->second.texture) SDL_DestroyTexture(found->second.texture);
  copies_.erase(found);
}

bool SdlRenderBackend::upload(const ConcreteTexture& texture, Copy& copy) {
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  copy.texture = nullptr;
  const int width = texture.pixelWidth();
  const int height = texture.pixelHeight();
  const auto& packed = texture.packed();
  const bool streaming = streamingUploads();
  SDL_Texture* t = SDL_CreateTexture(
      renderer_, FORMAT, streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    platform::logError("texture: cannot create ", width, "x", height, ": ", SDL_GetError());
    return false;
  }
  bool uploaded = true;
  if (packed) {
    const auto opaque = uploadPacked(t, *packed, streaming);
    if (opaque) {
      copy.opaque = opaque.value();
    } else {
      platform::logError("texture: cannot upload ", width, "x", height, ": ", opaque.error());
      uploaded = false;
    }
  } else if (uploadBitmap(t, texture.bitmap(), streaming)) {
    copy.opaque = texture.bitmap().opaque();
  } else {
    platform::logError("texture: cannot upload ", width, "x", height, ": ", SDL_GetError());
    uploaded = false;
  }
  if (!uploaded) {
    SDL_DestroyTexture(t);
    return false;
  }
  const TextureOptions& options = texture.options();
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, !options.smoothing ? SDL_ScaleModeNearest
                             : options.mipmaps  ? SDL_ScaleModeBest
                                                : SDL_ScaleModeLinear);
  copy.texture = t;
  ++copy.uploads;
  return true;
}

SDL_Texture* SdlRenderBackend::sdlTexture(const ConcreteTexture& texture) const {
  auto found = copies_.find(&texture);
  return found == copies_.end() ? nullptr : found->second.texture;
}

bool SdlRenderBackend::opaque(const ConcreteTexture& texture) const {
  auto found = copies_.find(&texture);
  return found != copies_.end() && found->second.opaque;
}

std::uint64_t SdlRenderBackend::uploads(const ConcreteTexture& texture) const {
  auto found = copies_.find(&texture);
  return found == copies_.end() ? 0 : found->second.uploads;
}

void SdlRenderBackend::beginFrame(const PixelBox& frame, const PixelBox& region, Color background) {
  frame_ = frame;
  region_ = region;
  background_ = background;
  clip_ = region;
  applyClip();
  clearRegion();
}

void SdlRenderBackend::endFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::setClip(const PixelBox& clip) {
  clip_ = clip;
  applyClip();
}

void SdlRenderBackend::applyClip() {
  if (clip_ == frame_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = sdlRect(clip_);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::clearRegion() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  if (region_ == frame_) {
    // A clear ignores the clip in force.
    SDL_RenderClear(renderer_);
    return;
  }
  // The clip in force may be narrower than the region.
  const SDL_Rect r = sdlRect(region_);
  SDL_RenderSetClipRect(renderer_, &r);
  SDL_RenderFillRect(renderer_, &r);
  applyClip();
}

void SdlRenderBackend::drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) {
  const Copy* c = copyFor(texture);
  if (!c) return;
  const SDL_Rect src = sdlRect(quad.source);
  const SDL_FRect dst{static_cast<float>(quad.dest.x), static_cast<float>(quad.dest.y),
                      static_cast<float>(quad.dest.w), static_cast<float>(quad.dest.h)};
  copy(*c, src, dst, quad);
}

void SdlRenderBackend::copy(const Copy& c, const SDL_Rect& src, const SDL_FRect& dst,
                            const TextureQuad& quad) {
  SDL_Texture* texture = c.texture;
  // SDL reads a texture's filter when the batch runs, not when the draw is queued, so a
  // change of filter must first flush the draws queued with the old one.
  const SDL_ScaleMode wanted = quad.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &current);
  if ((current == SDL_ScaleModeNearest) != (wanted == SDL_ScaleModeNearest)) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
  }
  SDL_SetTextureAlphaMod(texture, quad.alpha);
  // An opaque texture at full alpha gives the same pixels copied as blended, and copying
  // skips the per-pixel blend. SDL takes a draw's blend mode and alpha when the draw is
  // queued, so switching them between draws needs no flush.
  SDL_SetTextureBlendMode(texture, c.opaque && quad.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!quad.mirrorX && !quad.mirrorY) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  } else {
    const int flip = (quad.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (quad.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderBackend::fillRect(const PixelBox& dest, Color color) {
  fill(dest, color);
}

void SdlRenderBackend::fill(const PixelBox& dest, Color color) {
  // An opaque fill replaces what is below whether blended or not; not blending it is
  // twenty times faster on the software renderer.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect dst{static_cast<float>(dest.x), static_cast<float>(dest.y), static_cast<float>(dest.w),
                      static_cast<float>(dest.h)};
  SDL_RenderFillRectF(renderer_, &dst);
}

}  // namespace engine
