#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/ScaledDrawCrop.h"

namespace engine {

class ConcreteTexture;

// What the drawing core draws through: textures created, updated and released, and
// textured and coloured quads drawn into a region of a frame under a clip. A quad comes
// placed already: the scene's transform resolved to whole stage pixels and a mirroring.
// The scene graph and its textures know nothing of how a backend keeps its copies or
// draws them; a backend may draw any way it likes that gives the same pixels.
class RenderBackend {
 public:
  // The texels `source` of a picture stretched over the pixels `dest`.
  struct TextureQuad {
    PixelBox source;
    PixelBox dest;
    bool mirrorX = false;
    bool mirrorY = false;
    bool smoothing = true;
    std::uint8_t alpha = 255;
  };

  virtual ~RenderBackend() = default;

  // Makes the backend's copy of the picture when it has none; false (logged) when the
  // picture is empty or the backend refuses it.
  virtual bool createTexture(const ConcreteTexture& texture) = 0;
  // Makes the copy again from the picture's pixels (the old one was lost).
  virtual bool updateTexture(const ConcreteTexture& texture) = 0;
  virtual void releaseTexture(const ConcreteTexture& texture) = 0;

  // Starts drawing `region` of a frame of `frame`'s size; the pixels of the region
  // become `background` (opaque) before anything else is drawn there, the others stay.
  virtual void beginFrame(const PixelBox& frame, const PixelBox& region, Color background) = 0;
  // What the following draws may reach: inside the region always.
  virtual void setClip(const PixelBox& clip) = 0;
  virtual void drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) = 0;
  // `color`'s alpha says how much of it covers what is below.
  virtual void fillRect(const PixelBox& dest, Color color) = 0;
  // Ends the region.
  virtual void endFrame() = 0;
};

}  // namespace engine
