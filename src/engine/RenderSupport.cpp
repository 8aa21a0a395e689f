#include "engine/RenderSupport.h"

#include <cassert>
#include <cmath>

#include "engine/ConcreteTexture.h"
#include "engine/RenderBackend.h"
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

RenderSupport::RenderSupport(RenderBackend& backend) : backend_(backend) {
  transforms_.reserve(32);
  clips_.reserve(8);
  shown_.reserve(8);
}

void RenderSupport::beginFrame(int width, int height, Color background, std::optional<Rect> region) {
  frame_ = {0, 0, width, height};
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const Rect r = region ? region->intersection(whole) : whole;
  transform_ = {};
  transforms_.clear();
  clips_.clear();
  clips_.push_back(r);
  shown_.clear();
  shown_.push_back(whole);
  backend_.beginFrame(frame_,
                      PixelBox{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                               static_cast<int>(r.height)},
                      background);
}

void RenderSupport::endFrame() {
  backend_.endFrame();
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
  const Rect& region = texture.region();
  const Rect pixels{region.x + h.sourceFrom - content.x, region.y + v.sourceFrom - content.y,
                    h.sourceTo - h.sourceFrom, v.sourceTo - v.sourceFrom};
  copy(texture.root(), pixels, Edges{h.from, v.from, h.to, v.to}, alpha, style);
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

bool RenderSupport::toPixels(const Edges& local, PixelBox& out, bool hairline) const {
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
  out = {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(bottom - t)};
  return true;
}

void RenderSupport::copy(const ConcreteTexture& root, const Rect& sourcePixels, const Edges& destLocal,
                         float alpha, TextureStyle style) {
  RenderBackend::TextureQuad quad;
  if (!toPixels(destLocal, quad.dest)) return;
  quad.source = {static_cast<int>(std::lround(sourcePixels.x)), static_cast<int>(std::lround(sourcePixels.y)),
                 std::max(1, static_cast<int>(std::lround(sourcePixels.width))),
                 std::max(1, static_cast<int>(std::lround(sourcePixels.height)))};
  quad.mirrorX = style.flipX != (transform_.scaleX < 0);
  quad.mirrorY = transform_.scaleY < 0;
  quad.smoothing = style.smoothing;
  quad.alpha = toByte(alpha);
  backend_.drawTexture(root, quad);
  ++drawCount_;
}

void RenderSupport::fillRect(const Rect& dest, Color color, float alpha) {
  if (dest.empty()) return;
  const std::uint8_t a = toByte(alpha * (color.a / 255.0f));
  if (a == 0) return;
  // A thin rule drawn as a quad stays visible at any scale, as it always was; no sliced
  // picture is made of quads, so this cannot open an overlap between pieces.
  PixelBox dst;
  if (!toPixels(Edges::of(dest), dst, true)) return;
  backend_.fillRect(dst, Color{color.r, color.g, color.b, a});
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
  PixelBox pixels{};
  Rect global;
  if (toPixels(Edges::of(local), pixels))
    global = {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.w),
              static_cast<float>(pixels.h)};
  shown_.push_back(global.intersection(shown_.back()));
  clips_.push_back(global.intersection(clips_.back()));
  applyClip();
}

void RenderSupport::popClip() {
  assert(!clips_.empty());
  clips_.pop_back();
  shown_.pop_back();
  applyClip();
}

bool RenderSupport::clippedAway() const {
  return !clips_.empty() && clips_.back().empty();
}

bool RenderSupport::reaches(const Rect& stageArea) const {
  return !clips_.back().intersection(stageArea).empty();
}

void RenderSupport::applyClip() {
  // Whole pixels already, inside the region. Under an empty clip callers draw nothing
  // (clippedAway()).
  const Rect& c = clips_.back();
  backend_.setClip(PixelBox{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                            static_cast<int>(c.height)});
}

}  // namespace engine
