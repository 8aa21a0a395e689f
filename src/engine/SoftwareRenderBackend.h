#pragma once

#include <map>
#include <utility>

#include "engine/SdlRenderBackend.h"

namespace engine {

// SDL's software renderer, with what pays off only there:
// - the clear of a region waits for the first draw, and is left out when that draw
//   replaces every pixel of it (an opaque picture or fill over all of it);
// - a scaled draw is cut to the pixels the clip leaves before SDL sees it, since SDL
//   stretches a draw that reaches past its target into a temporary surface of the whole
//   destination first (tens of megabytes a frame for a background stretched past the
//   screen);
// - pictures are uploaded straight into the texture's surface;
// - of a packed picture cut into parts (an atlas), each part drawn from is unpacked into
//   a texture of its own when first drawn, and the whole picture never is: SDL clears the
//   whole surface of every texture it makes, so an atlas of which a screen shows a few
//   regions would otherwise hold all its pixels in memory.
class SoftwareRenderBackend final : public SdlRenderBackend {
 public:
  using SdlRenderBackend::SdlRenderBackend;
  ~SoftwareRenderBackend() override;

  bool createTexture(const ConcreteTexture& texture) override;
  void releaseTexture(const ConcreteTexture& texture) override;
  // How many parts of the picture have a copy, for tests.
  std::size_t partCopies(const ConcreteTexture& texture) const;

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
  // The copy of the part of a parted packed picture that holds `source`, made now if need
  // be, and the part's place; null when no part holds it (the whole picture is drawn from).
  const Copy* partCopyFor(const ConcreteTexture& texture, const PixelBox& source, PixelBox& part);

  std::map<std::pair<const ConcreteTexture*, std::size_t>, Copy> parts_;

  bool clearPending_ = false;
};

}  // namespace engine
