#include "engine/RenderSupport.h"

#include <SDL.h>

#include <cassert>
#include <cmath>

#include "engine/ConcreteTexture.h"
#include "engine/Texture.h"

namespace engine {

namespace {

std::uint8_t toByte(float alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RenderSupport::RenderSupport(SDL_Renderer* renderer) : renderer_(renderer) {
  transforms_.reserve(32);
  clips_.reserve(8);
}

void RenderSupport::beginFrame() {
  transform_ = {};
  transforms_.clear();
  clips_.clear();
  drawCount_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderSupport::drawTexture(const Texture& texture, const Rect& dest, float alpha, TextureStyle style) {
  drawTextureRegion(texture, Rect{0, 0, texture.width(), texture.height()}, dest, alpha, style);
}

void RenderSupport::drawTextureRegion(const Texture& texture, const Rect& source, const Rect& dest,
                                      float alpha, TextureStyle style) {
  if (source.empty() || dest.empty() || alpha <= 0) return;
  const Rect content = texture.contentRect();
  const Rect visible = source.intersection(content);
  if (visible.empty()) return;
  SDL_Texture* gpu = texture.root().handleFor(renderer_);
  if (!gpu) return;

  const float sx = dest.width / source.width;
  const float sy = dest.height / source.height;
  Rect piece{0, dest.y + (visible.y - source.y) * sy, visible.width * sx, visible.height * sy};
  piece.x =
      style.flipX ? dest.right() - (visible.right() - source.x) * sx : dest.x + (visible.x - source.x) * sx;
  const Rect& region = texture.region();
  const Rect pixels{region.x + visible.x - content.x, region.y + visible.y - content.y, visible.width,
                    visible.height};
  copy(gpu, pixels, piece, alpha, style);
}

void RenderSupport::copy(SDL_Texture* texture, const Rect& sourcePixels, const Rect& destLocal, float alpha,
                         TextureStyle style) {
  const Rect d = transform_.apply(destLocal);
  const SDL_Rect src{static_cast<int>(std::lround(sourcePixels.x)),
                     static_cast<int>(std::lround(sourcePixels.y)),
                     std::max(1, static_cast<int>(std::lround(sourcePixels.width))),
                     std::max(1, static_cast<int>(std::lround(sourcePixels.height)))};
  const SDL_FRect dst{d.x, d.y, d.width, d.height};

  // SDL reads a texture's filter when the batch runs, not when the draw is queued, so a
  // change of filter must first flush the draws queued with the old one.
  const SDL_ScaleMode wanted = style.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &current);
  if ((current == SDL_ScaleModeNearest) != (wanted == SDL_ScaleModeNearest)) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
  }
  SDL_SetTextureAlphaMod(texture, toByte(alpha));

  const bool mirrorX = style.flipX != (transform_.scaleX < 0);
  const bool mirrorY = transform_.scaleY < 0;
  if (!mirrorX && !mirrorY) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  } else {
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCount_;
}

void RenderSupport::fillRect(const Rect& dest, Color color, float alpha) {
  if (dest.empty()) return;
  const std::uint8_t a = toByte(alpha * (color.a / 255.0f));
  if (a == 0) return;
  const Rect d = transform_.apply(dest);
  const SDL_FRect dst{d.x, d.y, d.width, d.height};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
  SDL_RenderFillRectF(renderer_, &dst);
  ++drawCount_;
}

void RenderSupport::pushTransform(const Transform& local) {
  transforms_.push_back(transform_);
  transform_ = transform_.then(local);
}

void RenderSupport::popTransform() {
  assert(!transforms_.empty());
  transform_ = transforms_.back();
  transforms_.pop_back();
}

void RenderSupport::pushClip(const Rect& local) {
  Rect global = transform_.apply(local);
  if (!clips_.empty()) global = global.intersection(clips_.back());
  clips_.push_back(global);
  applyClip();
}

void RenderSupport::popClip() {
  assert(!clips_.empty());
  clips_.pop_back();
  applyClip();
}

bool RenderSupport::clippedAway() const {
  return !clips_.empty() && clips_.back().empty();
}

void RenderSupport::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  const int l = static_cast<int>(std::floor(c.x));
  const int t = static_cast<int>(std::floor(c.y));
  const SDL_Rect r{l, t, std::max(0, static_cast<int>(std::ceil(c.right())) - l),
                   std::max(0, static_cast<int>(std::ceil(c.bottom())) - t)};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
