#pragma once

#include <cstdint>
#include <optional>

#include "engine/Bitmap.h"
#include "engine/OpacityMap.h"
#include "engine/PackedBitmap.h"
#include "engine/Texture.h"

namespace engine {

// Owns a GPU texture and the pixels it is made from: a bitmap, or a packed bitmap that is
// unpacked straight into each GPU copy (no second copy of the pixels in main memory). The
// GPU copy is made when the texture is first drawn (or prepared) by a renderer and remade
// whenever that renderer loses its textures; the registry of live textures
// (TextureRegistry) reaches every one. The copy is in the renderer's preferred 32-bit order, whatever the
// bitmap's: the software renderer blends a texture of its frame's order several times
// faster than any other.
class ConcreteTexture final : public Texture {
 public:
  ConcreteTexture(Bitmap bitmap, TextureOptions options);
  ConcreteTexture(PackedBitmap::Pixels packed, TextureOptions options);
  ~ConcreteTexture() override;

  const ConcreteTexture& root() const override { return *this; }

  // The bitmap it was made from; empty for a packed texture (see pixels()).
  const Bitmap& bitmap() const { return bitmap_; }
  // The pixels as an RGBA bitmap, whatever they are kept as (a copy: for tests and tools).
  platform::Result<Bitmap> pixels() const;
  const TextureOptions& options() const { return options_; }
  // Every pixel fully opaque: drawn at full alpha, it replaces what is below, which the
  // renderer does several times faster than blending it.
  bool opaque() const { return opaque_; }
  // Every pixel of that rectangle (in the texture's pixels) fully opaque. Known for large
  // textures (atlases, pictures), once a GPU copy has been made of a packed one.
  bool opaqueIn(int x, int y, int width, int height) const {
    return opaque_ || (!opacity_.empty() && opacity_.opaque(x, y, width, height));
  }
  // The longest run of that rectangle's rows (`alongColumns`: columns) that are wholly
  // opaque; empty where opacity is not known pixel by pixel.
  OpacityMap::Run opaqueRunIn(int x, int y, int width, int height, bool alongColumns) const {
    return opacity_.empty() ? OpacityMap::Run{} : opacity_.opaqueRun(x, y, width, height, alongColumns);
  }

  // The GPU texture for `renderer`, uploaded on first use; null (and logged) when the
  // renderer refuses it.
  SDL_Texture* handleFor(SDL_Renderer* renderer) const;
  // Uploads again from the bitmap (after a device reset the old copy is gone).
  void rebuild(SDL_Renderer* renderer) const;
  // Drops the GPU copy made by `renderer` (that renderer is going away).
  void release(SDL_Renderer* renderer) const;

  // How many times the bitmap went to a GPU copy, first upload and rebuilds alike.
  std::uint64_t uploads() const { return uploads_; }

 private:
  void destroyGpuCopy() const;

  Bitmap bitmap_;
  std::optional<PackedBitmap::Pixels> packed_;
  TextureOptions options_;
  // A packed texture knows once it has been unpacked.
  mutable bool opaque_ = false;
  mutable OpacityMap opacity_;
  mutable SDL_Texture* gpu_ = nullptr;
  mutable SDL_Renderer* owner_ = nullptr;
  mutable std::uint64_t uploads_ = 0;
};

}  // namespace engine
