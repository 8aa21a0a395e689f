/*
 * Postpones the clear of a region until the first draw or the end of the frame. beginFrame()
 * raises clearPending_, and both draw calls go through settleClear() before they touch pixels.
 * Only the first draw to get there can spare the clear.
 */
#include "engine/SoftwareRenderBackend.h"

#include <SDL.h>

namespace engine {

void SoftwareRenderBackend::beginFrame(const PixelBox& frame, const PixelBox& region, Color background) {
  frame_ = frame;
  region_ = region;
  background_ = background;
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
  const bool coversRegion = covered.x <= region_.x && covered.y <= region_.y &&
                            covered.x + covered.w >= region_.x + region_.w &&
                            covered.y + covered.h >= region_.y + region_.h;
  // The clip must equal the region too: with a 100x100 region and a 50x100 clip, an opaque fill
  // over everything would leave the other half uncleared.
  if (replaces && coversRegion && clip_ == region_) return;
  clearRegion();
}

void SoftwareRenderBackend::drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) {
  const Copy* c = copyFor(texture);
  if (!c) return;
  PixelBox from = quad.source;
  PixelBox to = quad.dest;
  if (!quad.mirrorX && !quad.mirrorY && (from.w != to.w || from.h != to.h)) {
    // Only the part that can show is handed over (see cropScaledDraw).
    if (!cropScaledDraw(from, to, clip_)) return;
  }
  // Settled only after the early returns, so a draw that is dropped leaves the clear pending.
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
