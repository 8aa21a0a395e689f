#pragma once

#include "engine/SdlRenderBackend.h"

namespace engine {

// SDL's software renderer, with what pays off only there:
// - the clear of a region waits for the first draw, and is left out when that draw
//   replaces every pixel of it (an opaque picture or fill over all of it);
// - a scaled draw is cut to the pixels the clip leaves before SDL sees it, since SDL
//   stretches a draw that reaches past its target into a temporary surface of the whole
//   destination first (tens of megabytes a frame for a background stretched past the
//   screen);
// - pictures are uploaded straight into the texture's surface.
class SoftwareRenderBackend final : public SdlRenderBackend {
 public:
  using SdlRenderBackend::SdlRenderBackend;

  void beginFrame(const PixelBox& frame, const PixelBox& region, Color background) override;
  void drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) override;
  void fillRect(const PixelBox& dest, Color color) override;
  void endFrame() override;

 protected:
  bool streamingUploads() const override { return true; }

 private:
  // Before a draw over `covered`: clears the region first unless the draw replaces every
  // pixel of it.
  void settleClear(const PixelBox& covered, bool replaces);

  bool clearPending_ = false;
};

}  // namespace engine
