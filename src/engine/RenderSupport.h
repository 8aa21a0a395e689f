#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/ScaledDrawCrop.h"
#include "engine/SliceGeometry.h"
#include "engine/Transform.h"

namespace engine {

class ConcreteTexture;
class RenderBackend;

class Texture;

// How a texture is drawn.
struct TextureStyle {
  bool smoothing = true;
  bool flipX = false;  // mirrored left to right inside the destination
};

// A destination by its four edges, in the current object's space.
struct Edges {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static Edges of(const Rect& r) { return {r.x, r.y, r.right(), r.bottom()}; }
  friend bool operator==(const Edges&, const Edges&) = default;
};

// What a display object draws through. It carries the current object's placement on
// the stage and the clip in force; every rectangle given here is in the current
// object's own space. Each draw goes to the backend placed on the stage's pixels.
//
// Each edge of a destination (and of a clip) is placed on the stage's pixel grid on its
// own: a pixel is covered when its centre is inside, as GPUs fill. So two draws that give
// one edge the same value meet on it exactly, with no gap and no pixel drawn twice,
// whatever the placement, and a fraction-wide sliver covers nothing.
class RenderSupport {
 public:
  explicit RenderSupport(RenderBackend& backend);

  // Starts drawing `region` (whole pixels; none: all) of a frame of `width` x `height`
  // pixels at the stage's origin, clipped to the region, which is cleared to `background`
  // (taken as opaque) first; the pixels outside it are kept. The stacks keep their memory.
  void beginFrame(int width, int height, Color background, std::optional<Rect> region = std::nullopt);
  void endFrame();
  // Whether any pixel of `stageArea` (whole stage pixels) is inside the clip in force.
  bool reaches(const Rect& stageArea) const;
  // The stage pixels the clips in force leave on show, whatever part of the frame is being
  // drawn: what the user sees of the current object once this frame is done.
  const Rect& shownArea() const { return shown_.back(); }

  const Transform& transform() const { return transform_; }

  // The whole texture (its reported size, trimmed pixels in place) into `dest`.
  void drawTexture(const Texture& texture, const Rect& dest, float alpha, TextureStyle style = {});
  // The part `source` of the texture (in its reported space, as Texture::width() and
  // height() measure it) into `dest`; the part that the texture has no pixels for (a
  // trimmed border) stays empty.
  void drawTextureRegion(const Texture& texture, const Rect& source, const Rect& dest, float alpha,
                         TextureStyle style = {});
  // As above into the area between `dest`'s edges; pieces of one picture are drawn this
  // way so that neighbours pass the very same value for the edge they share.
  void drawTextureRegion(const Texture& texture, const Rect& source, const Edges& dest, float alpha,
                         TextureStyle style = {});
  // Every cell of a sliced picture, each source cell into the destination cell between the
  // same cuts. A sliced picture is not mirrored by its style (a mirroring parent still
  // mirrors it whole).
  void drawTextureGrid(const Texture& texture, const SliceGrid& grid, float alpha, TextureStyle style = {});
  void fillRect(const Rect& dest, Color color, float alpha);

  // Placement of a child: applies `local` (child to current space) until the pop.
  void pushTransform(const Transform& local);
  void popTransform();
  // Clips to `local` (current space) intersected with the clip in force, until the pop.
  void pushClip(const Rect& local);
  void popClip();
  // Whether the clip in force leaves nothing to draw.
  bool clippedAway() const;

  // Draw calls issued so far (for tests and benchmarks).
  std::size_t drawCount() const { return drawCount_; }

 private:
  void applyClip();
  void copy(const ConcreteTexture& root, const Rect& sourcePixels, const Edges& destLocal, float alpha,
            TextureStyle style);
  // The stage pixels the edges cover; false when that is none. A hairline keeps the one
  // pixel under its middle instead of vanishing.
  bool toPixels(const Edges& local, PixelBox& out, bool hairline = false) const;

  RenderBackend& backend_;
  Transform transform_;
  std::vector<Transform> transforms_;
  std::vector<Rect> clips_;  // whole stage pixels; the region at the bottom
  std::vector<Rect> shown_;  // the same clips, the whole frame at the bottom
  PixelBox frame_;
  std::size_t drawCount_ = 0;
};

}  // namespace engine
