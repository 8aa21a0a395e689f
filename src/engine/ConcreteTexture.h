#pragma once

#include <optional>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/PackedBitmap.h"
#include "engine/ScaledDrawCrop.h"
#include "engine/Texture.h"

namespace engine {

// A picture's pixels: a bitmap, or a packed bitmap that a backend unpacks straight into
// each copy it makes (no second copy of the pixels in main memory). What a backend makes
// of them, and when, is the backend's; a texture that goes tells every live backend
// (TextureRegistry) to drop its copy.
class ConcreteTexture final : public Texture {
 public:
  ConcreteTexture(Bitmap bitmap, TextureOptions options);
  ConcreteTexture(PackedBitmap::Pixels packed, TextureOptions options);
  ~ConcreteTexture() override;

  const ConcreteTexture& root() const override { return *this; }

  int pixelWidth() const { return packed_ ? packed_->width : bitmap_.width; }
  int pixelHeight() const { return packed_ ? packed_->height : bitmap_.height; }
  bool empty() const { return pixelWidth() <= 0 || pixelHeight() <= 0; }
  // The bitmap it was made from; empty for a packed texture (see packed() and pixels()).
  const Bitmap& bitmap() const { return bitmap_; }
  const std::optional<PackedBitmap::Pixels>& packed() const { return packed_; }
  // The pixels as an RGBA bitmap, whatever they are kept as (a copy: for tests and tools).
  platform::Result<Bitmap> pixels() const;
  const TextureOptions& options() const { return options_; }
  // The regions an atlas cuts the picture into. A backend may keep a copy of each region
  // it draws from rather than one of the whole picture, most of which a screen never shows.
  const std::vector<PixelBox>& parts() const { return parts_; }
  void setParts(std::vector<PixelBox> parts) { parts_ = std::move(parts); }

 private:
  Bitmap bitmap_;
  std::optional<PackedBitmap::Pixels> packed_;
  TextureOptions options_;
  std::vector<PixelBox> parts_;
};

}  // namespace engine
