#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/Bitmap.h"
#include "engine/PackedBitmap.h"
#include "engine/Rect.h"
#include "platform/Result.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ConcreteTexture;

struct TextureOptions {
  // Linear filtering when drawn at another size; off draws nearest pixels.
  bool smoothing = true;
  // SDL has no mipmap chains; a texture that asks for them gets the best filtering the
  // render driver offers (anisotropic where the driver has it, linear elsewhere).
  bool mipmaps = false;
};

// Something an image can show: a whole picture in GPU memory, or a region of one.
// width() and height() are the size the texture reports: for a trimmed atlas region the
// untrimmed frame, inside which the stored pixels sit at (-frame.x, -frame.y).
class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture that keeps the bitmap to rebuild itself after a lost GPU context.
  static std::unique_ptr<Texture> fromBitmap(Bitmap bitmap, TextureOptions options = {});
  // A texture that keeps its pixels packed and unpacks them into each GPU copy it makes.
  static std::unique_ptr<Texture> fromPacked(PackedBitmap::Pixels packed, TextureOptions options = {});

  float width() const { return frame_ ? frame_->width : region_.width; }
  float height() const { return frame_ ? frame_->height : region_.height; }
  // Where the pixels lie in the root texture.
  const Rect& region() const { return region_; }
  // The trimmed frame: x, y are frameX and frameY (zero or negative), width and height
  // the reported size. None for an untrimmed texture.
  const std::optional<Rect>& frame() const { return frame_; }
  // Where region() is drawn in the texture's reported space.
  Rect contentRect() const {
    return frame_ ? Rect{-frame_->x, -frame_->y, region_.width, region_.height}
                  : Rect{0, 0, region_.width, region_.height};
  }

  // The texture that owns the GPU pixels.
  virtual const ConcreteTexture& root() const = 0;

 protected:
  Texture(Rect region, std::optional<Rect> frame) : region_(region), frame_(frame) {}

 private:
  Rect region_;
  std::optional<Rect> frame_;
};

}  // namespace engine
