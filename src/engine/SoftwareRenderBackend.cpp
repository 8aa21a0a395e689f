/*
 * Draws quads and fills through SDL, holding back the region's clear and keeping separate textures
 * for parts of packed pictures. beginFrame only marks the clear as pending; the first draw or fill
 * to reach settleClear, or else endFrame, settles it, so settleClear must run before anything is
 * drawn. drawTexture tries a part's copy first and falls back on the base class's copy of the
 * whole picture. Part copies live in parts_, apart from the base's map, so releaseTexture empties
 * both.
 */
#include "engine/SoftwareRenderBackend.h"

#include <SDL.h>

#include "engine/ConcreteTexture.h"
#include "platform/Log.h"

namespace engine {

namespace {

bool parted(const ConcreteTexture& texture) {
  return texture.packed() && !texture.parts().empty();
}

// Shared edges count as inside; a source that straddles two parts is in neither.
bool inside(const PixelBox& box, const PixelBox& part) {
  return box.x >= part.x && box.y >= part.y && box.x + box.w <= part.x + part.w &&
         box.y + box.h <= part.y + part.h;
}

}  // namespace

SoftwareRenderBackend::~SoftwareRenderBackend() {
  for (auto& [key, copy] : parts_) SDL_DestroyTexture(copy.texture);
}

bool SoftwareRenderBackend::createTexture(const ConcreteTexture& texture) {
  // Its parts are made as they are drawn.
  if (parted(texture)) return true;
  return SdlRenderBackend::createTexture(texture);
}

void SoftwareRenderBackend::releaseTexture(const ConcreteTexture& texture) {
  // Keys sort by picture, then part index, so a picture's copies form one run starting at or after
  // index 0.
  for (auto it = parts_.lower_bound({&texture, 0}); it != parts_.end() && it->first.first == &texture;) {
    SDL_DestroyTexture(it->second.texture);
    it = parts_.erase(it);
  }
  SdlRenderBackend::releaseTexture(texture);
}

std::size_t SoftwareRenderBackend::partCopies(const ConcreteTexture& texture) const {
  std::size_t n = 0;
  for (auto it = parts_.lower_bound({&texture, 0}); it != parts_.end() && it->first.first == &texture; ++it)
    ++n;
  return n;
}

const SdlRenderBackend::Copy* SoftwareRenderBackend::partCopyFor(const ConcreteTexture& texture,
                                                                 const PixelBox& source, PixelBox& part) {
  if (!parted(texture)) return nullptr;
  const std::vector<PixelBox>& parts = texture.parts();
  std::size_t index = 0;
  while (index < parts.size() && !inside(source, parts[index])) ++index;
  if (index == parts.size()) return nullptr;
  part = parts[index];
  const auto key = std::make_pair(&texture, index);
  if (auto found = parts_.find(key); found != parts_.end()) return &found->second;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
  if (!t) {
    platform::logError("texture: cannot create ", part.w, "x", part.h, ": ", SDL_GetError());
    return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  platform::Result<bool> opaque = platform::Error{std::string(SDL_GetError())};
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    opaque = PackedBitmap::unpackRegion(*texture.packed(), part.x, part.y, part.w, part.h,
                                        static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t);
  }
  if (!opaque) {
    platform::logError("texture: cannot upload ", part.w, "x", part.h, ": ", opaque.error());
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, texture.options().smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // The entry is added only once the pixels are in, so a part that failed is tried again at its
  // next draw.
  Copy& copy = parts_[key];
  copy.texture = t;
  copy.opaque = opaque.value();
  copy.uploads = 1;
  return &copy;
}

void SoftwareRenderBackend::beginFrame(const PixelBox& frame, const PixelBox& region, Color background) {
  frame_ = frame;
  region_ = region;
  background_ = background;
  // The base's beginFrame is not called, as it would clear at once.
  setClip(region);
  clearPending_ = true;
}

void SoftwareRenderBackend::endFrame() {
  // A region with nothing drawn is cleared.
  settleClear(PixelBox{}, false);
  SdlRenderBackend::endFrame();
}

void SoftwareRenderBackend::settleClear(const PixelBox& covered, bool replaces) {
  if (!clearPending_) return;
  clearPending_ = false;
  // A region 0..800 is covered by a draw from -50 to 850, but a clip narrower than the region
  // would still leave pixels outside it uncleared.
  const bool coversRegion = covered.x <= region_.x && covered.y <= region_.y &&
                            covered.x + covered.w >= region_.x + region_.w &&
                            covered.y + covered.h >= region_.y + region_.h;
  if (replaces && coversRegion && clip_ == region_) return;
  clearRegion();
}

void SoftwareRenderBackend::drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) {
  PixelBox from = quad.source;
  PixelBox part;
  const Copy* c = partCopyFor(texture, from, part);
  if (c) {
    // Parts are placed in the whole picture, their textures start at 0: x 130 in a part at 128
    // becomes 2.
    from.x -= part.x;
    from.y -= part.y;
  } else {
    c = copyFor(texture);
  }
  if (!c) return;
  PixelBox to = quad.dest;
  // Cropping cuts the source on the same side as the destination, which would be the wrong side
  // for a mirrored quad. A draw wholly outside the clip returns before settleClear, leaving the
  // clear pending for the next one.
  if (!quad.mirrorX && !quad.mirrorY && (from.w != to.w || from.h != to.h)) {
    // Only the part that can show is handed over (see cropScaledDraw).
    if (!cropScaledDraw(from, to, clip_)) return;
  }
  settleClear(to, c->opaque && quad.alpha == 255);
  const SDL_Rect src{from.x, from.y, from.w, from.h};
  const SDL_FRect dst{static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w),
                      static_cast<float>(to.h)};
  copy(*c, src, dst, quad);
}

void SoftwareRenderBackend::fillRect(const PixelBox& dest, Color color) {
  settleClear(dest, color.a == 255);
  fill(dest, color);
}

}  // namespace engine
