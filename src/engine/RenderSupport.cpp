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

// The first pixel whose centre is at or past a stage coordinate. SDL's software renderer
// truncates a position and a size apart, which opened a column between neighbours whose
// shared edge fell on a fraction; whole pixels leave it nothing to round.
float pixelEdge(float stageCoordinate) {
  return std::ceil(stageCoordinate - 0.5f);
}

// One axis of a texture region's destination, cut to the part the texture has pixels for.
struct Span {
  float from, to;              // destination
  float sourceFrom, sourceTo;  // the texture's reported space
  bool empty() const { return !(sourceTo > sourceFrom) || !(to > from); }
};

// The part of the source span [sourceFrom, sourceTo] that the content covers, placed in
// [from, to] (mirrored if asked). An end the content leaves whole keeps the caller's own
// edge value, so that a neighbour that shares it still meets it exactly.
Span visiblePart(float from, float to, float sourceFrom, float sourceTo, float contentFrom, float contentTo,
                 bool mirror) {
  const float shownFrom = std::max(sourceFrom, contentFrom);
  const float shownTo = std::min(sourceTo, contentTo);
  const float k = (to - from) / (sourceTo - sourceFrom);
  Span s{from, to, shownFrom, shownTo};
  if (mirror) {
    if (shownTo != sourceTo) s.from = to - (shownTo - sourceFrom) * k;
    if (shownFrom != sourceFrom) s.to = to - (shownFrom - sourceFrom) * k;
  } else {
    if (shownFrom != sourceFrom) s.from = from + (shownFrom - sourceFrom) * k;
    if (shownTo != sourceTo) s.to = from + (shownTo - sourceFrom) * k;
  }
  return s;
}

}  // namespace

RenderSupport::RenderSupport(SDL_Renderer* renderer) : renderer_(renderer) {
  transforms_.reserve(32);
  clips_.reserve(8);
}

void RenderSupport::beginFrame(int width, int height, Color background, std::optional<Rect> region) {
  frame_ = {0, 0, width, height};
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  region_ = region ? region->intersection(whole) : whole;
  background_ = background;
  clearPending_ = true;
  transform_ = {};
  transforms_.clear();
  clips_.clear();
  clips_.push_back(region_);
  applyClip();
}

void RenderSupport::endFrame() {
  settleClear(SDL_FRect{}, false);
}

void RenderSupport::settleClear(const SDL_FRect& covered, bool replaces) {
  if (!clearPending_) return;
  clearPending_ = false;
  const bool coversRegion = covered.x <= region_.x && covered.y <= region_.y &&
                            covered.x + covered.w >= region_.right() &&
                            covered.y + covered.h >= region_.bottom();
  if (replaces && coversRegion && clips_.size() == 1) return;
  clearRegion();
}

void RenderSupport::clearRegion() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  if (region_ == Rect{0, 0, static_cast<float>(frame_.w), static_cast<float>(frame_.h)}) {
    // A clear ignores the clip in force.
    SDL_RenderClear(renderer_);
    return;
  }
  // The clip in force may be narrower than the region.
  const SDL_Rect r{static_cast<int>(region_.x), static_cast<int>(region_.y), static_cast<int>(region_.width),
                   static_cast<int>(region_.height)};
  SDL_RenderSetClipRect(renderer_, &r);
  SDL_RenderFillRect(renderer_, &r);
  applyClip();
}

void RenderSupport::drawTexture(const Texture& texture, const Rect& dest, float alpha, TextureStyle style) {
  drawTextureRegion(texture, Rect{0, 0, texture.width(), texture.height()}, dest, alpha, style);
}

void RenderSupport::drawTextureRegion(const Texture& texture, const Rect& source, const Rect& dest,
                                      float alpha, TextureStyle style) {
  drawTextureRegion(texture, source, Edges::of(dest), alpha, style);
}

void RenderSupport::drawTextureRegion(const Texture& texture, const Rect& source, const Edges& dest,
                                      float alpha, TextureStyle style) {
  if (source.empty() || !(dest.right > dest.left) || !(dest.bottom > dest.top) || alpha <= 0) return;
  const Rect content = texture.contentRect();
  const Span h =
      visiblePart(dest.left, dest.right, source.x, source.right(), content.x, content.right(), style.flipX);
  const Span v =
      visiblePart(dest.top, dest.bottom, source.y, source.bottom(), content.y, content.bottom(), false);
  if (h.empty() || v.empty()) return;
  const ConcreteTexture& root = texture.root();
  SDL_Texture* gpu = root.handleFor(renderer_);
  if (!gpu) return;

  const Rect& region = texture.region();
  const Rect pixels{region.x + h.sourceFrom - content.x, region.y + v.sourceFrom - content.y,
                    h.sourceTo - h.sourceFrom, v.sourceTo - v.sourceFrom};
  copy(gpu, root, pixels, Edges{h.from, v.from, h.to, v.to}, alpha, style);
}

void RenderSupport::drawTextureGrid(const Texture& texture, const SliceGrid& grid, float alpha,
                                    TextureStyle style) {
  assert(!style.flipX);
  const SliceCuts& c = grid.columns;
  const SliceCuts& r = grid.rows;
  for (std::size_t row = 0; row + 1 < r.count; ++row) {
    for (std::size_t col = 0; col + 1 < c.count; ++col) {
      const Rect source{c.source[col], r.source[row], c.source[col + 1] - c.source[col],
                        r.source[row + 1] - r.source[row]};
      drawTextureRegion(texture, source, Edges{c.dest[col], r.dest[row], c.dest[col + 1], r.dest[row + 1]},
                        alpha, style);
    }
  }
}

bool RenderSupport::toPixels(const Edges& local, SDL_FRect& out, bool hairline) const {
  const Point a = transform_.apply(Point{local.left, local.top});
  const Point b = transform_.apply(Point{local.right, local.bottom});
  float l = pixelEdge(std::min(a.x, b.x));
  float t = pixelEdge(std::min(a.y, b.y));
  float r = pixelEdge(std::max(a.x, b.x));
  float bottom = pixelEdge(std::max(a.y, b.y));
  if (hairline && r <= l && a.x != b.x) {
    l = std::floor((a.x + b.x) / 2);
    r = l + 1;
  }
  if (hairline && bottom <= t && a.y != b.y) {
    t = std::floor((a.y + b.y) / 2);
    bottom = t + 1;
  }
  if (r <= l || bottom <= t) return false;
  out = {l, t, r - l, bottom - t};
  return true;
}

void RenderSupport::copy(SDL_Texture* texture, const ConcreteTexture& root, const Rect& sourcePixels,
                         const Edges& destLocal, float alpha, TextureStyle style) {
  SDL_FRect dst;
  if (!toPixels(destLocal, dst)) return;
  SDL_Rect src{static_cast<int>(std::lround(sourcePixels.x)), static_cast<int>(std::lround(sourcePixels.y)),
               std::max(1, static_cast<int>(std::lround(sourcePixels.width))),
               std::max(1, static_cast<int>(std::lround(sourcePixels.height)))};
  const bool mirrorX = style.flipX != (transform_.scaleX < 0);
  const bool mirrorY = transform_.scaleY < 0;
  if (!mirrorX && !mirrorY && (static_cast<float>(src.w) != dst.w || static_cast<float>(src.h) != dst.h)) {
    // Only the part that can show is handed over (see cropScaledDraw).
    PixelBox from{src.x, src.y, src.w, src.h};
    PixelBox to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    if (!cropScaledDraw(from, to, drawBounds())) return;
    src = {from.x, from.y, from.w, from.h};
    dst = {static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w),
           static_cast<float>(to.h)};
  }

  // SDL reads a texture's filter when the batch runs, not when the draw is queued, so a
  // change of filter must first flush the draws queued with the old one.
  const SDL_ScaleMode wanted = style.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &current);
  if ((current == SDL_ScaleModeNearest) != (wanted == SDL_ScaleModeNearest)) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
  }
  const std::uint8_t alphaByte = toByte(alpha);
  const bool opaque = root.opaqueIn(src.x, src.y, src.w, src.h);
  settleClear(dst, opaque && alphaByte == 255);
  SDL_SetTextureAlphaMod(texture, alphaByte);
  if (!opaque && alphaByte == 255 && !mirrorX && !mirrorY && copyOpaqueRunApart(texture, root, src, dst)) {
    ++drawCount_;
    return;
  }
  // An opaque texture at full alpha gives the same pixels copied as blended, and copying
  // skips the software renderer's per-pixel blend. SDL takes a draw's blend mode and alpha
  // when the draw is queued, so switching them between draws needs no flush.
  SDL_SetTextureBlendMode(texture, opaque && alphaByte == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

  if (!mirrorX && !mirrorY) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  } else {
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++drawCount_;
}

// A translucent region drawn one texel row to one pixel row (or column to column) whose
// rows (columns) hold a good run that is wholly opaque: that run is copied and the rows on
// either side blended, in up to three draws. Each texel row lands on a pixel row of its own,
// so the parts meet exactly and give the pixels one blended draw gives; the software
// renderer copies many times faster than it blends, and blends a stretched draw through a
// temporary surface of its size. A panel's body is such a region: stretched across, with
// a shadow under it.
bool RenderSupport::copyOpaqueRunApart(SDL_Texture* texture, const ConcreteTexture& root, const SDL_Rect& src,
                                       const SDL_FRect& dst) {
  constexpr int MIN_RUN_PIXELS = 64 * 64;
  const bool rowsOneToOne = static_cast<float>(src.h) == dst.h;
  const bool columnsOneToOne = static_cast<float>(src.w) == dst.w;
  if (!rowsOneToOne && !columnsOneToOne) return false;
  const bool alongColumns = !rowsOneToOne;
  const OpacityMap::Run run = root.opaqueRunIn(src.x, src.y, src.w, src.h, alongColumns);
  const int from = alongColumns ? src.x : src.y;
  const int to = from + (alongColumns ? src.w : src.h);
  const float across = alongColumns ? dst.h : dst.w;
  if (run.empty() || 2 * (run.to - run.from) < to - from ||
      static_cast<float>(run.to - run.from) * across < static_cast<float>(MIN_RUN_PIXELS))
    return false;
  auto part = [&](int first, int last, SDL_BlendMode mode) {
    if (last <= first) return;
    SDL_Rect s = src;
    SDL_FRect d = dst;
    if (alongColumns) {
      s.x = first;
      s.w = last - first;
      d.x = dst.x + static_cast<float>(first - from);
      d.w = static_cast<float>(s.w);
    } else {
      s.y = first;
      s.h = last - first;
      d.y = dst.y + static_cast<float>(first - from);
      d.h = static_cast<float>(s.h);
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopyF(renderer_, texture, &s, &d);
  };
  part(from, run.from, SDL_BLENDMODE_BLEND);
  part(run.from, run.to, SDL_BLENDMODE_NONE);
  part(run.to, to, SDL_BLENDMODE_BLEND);
  return true;
}

void RenderSupport::fillRect(const Rect& dest, Color color, float alpha) {
  if (dest.empty()) return;
  const std::uint8_t a = toByte(alpha * (color.a / 255.0f));
  if (a == 0) return;
  // A thin rule drawn as a quad stays visible at any scale, as it always was; no sliced
  // picture is made of quads, so this cannot open an overlap between pieces.
  SDL_FRect dst;
  if (!toPixels(Edges::of(dest), dst, true)) return;
  settleClear(dst, a == 255);
  // An opaque fill replaces what is below whether blended or not; not blending it is
  // twenty times faster on the software renderer.
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
  SDL_FRect pixels{};
  Rect global;
  if (toPixels(Edges::of(local), pixels)) global = {pixels.x, pixels.y, pixels.w, pixels.h};
  if (!clips_.empty()) global = global.intersection(clips_.back());
  clips_.push_back(global);
  applyClip();
}

void RenderSupport::popClip() {
  assert(!clips_.empty());
  clips_.pop_back();
  applyClip();
}

PixelBox RenderSupport::drawBounds() const {
  if (clips_.empty()) return frame_;
  const Rect c =
      clips_.back().intersection(Rect{0, 0, static_cast<float>(frame_.w), static_cast<float>(frame_.h)});
  return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
          static_cast<int>(c.height)};
}

bool RenderSupport::clippedAway() const {
  return !clips_.empty() && clips_.back().empty();
}

bool RenderSupport::reaches(const Rect& stageArea) const {
  return !clips_.back().intersection(stageArea).empty();
}

void RenderSupport::applyClip() {
  const Rect whole{0, 0, static_cast<float>(frame_.w), static_cast<float>(frame_.h)};
  if (clips_.empty() || (clips_.size() == 1 && clips_.back() == whole)) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels already. Under an empty clip callers draw nothing (clippedAway()).
  const Rect& c = clips_.back();
  const SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                   static_cast<int>(c.height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
