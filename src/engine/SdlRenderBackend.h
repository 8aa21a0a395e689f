#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

// Draws through an SDL_Renderer as a GPU takes it: a region is cleared when it begins,
// each quad is one copy or fill, clipped by the renderer. Its copy of a picture is an
// SDL texture in the bitmaps' own order, made on first use, with the flag
// of whether the picture is wholly opaque, found once as its pixels go up: an opaque
// picture at full alpha is copied rather than blended.
class SdlRenderBackend : public RenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  bool createTexture(const ConcreteTexture& texture) override;
  bool updateTexture(const ConcreteTexture& texture) override;
  void releaseTexture(const ConcreteTexture& texture) override;

  void beginFrame(const PixelBox& frame, const PixelBox& region, Color background) override;
  void setClip(const PixelBox& clip) override;
  void drawTexture(const ConcreteTexture& texture, const TextureQuad& quad) override;
  void fillRect(const PixelBox& dest, Color color) override;
  void endFrame() override;

  // Every copy made again (after the device was reset).
  void updateAll();

  // What it keeps of a picture, for tests: null, false and 0 for one it has no copy of.
  SDL_Texture* sdlTexture(const ConcreteTexture& texture) const;
  bool opaque(const ConcreteTexture& texture) const;
  // How many times the picture's pixels went up, first upload and remakes alike.
  std::uint64_t uploads(const ConcreteTexture& texture) const;

 protected:
  struct Copy {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::uint64_t uploads = 0;
  };
  // The copy of the picture, made now if need be; null when it cannot be.
  const Copy* copyFor(const ConcreteTexture& texture);
  // Uploads by locking the texture: the software renderer's texture is a surface in main
  // memory that locking hands out, so the pixels go straight in.
  virtual bool streamingUploads() const { return false; }
  // Clears the region now, whatever the clip.
  void clearRegion();
  // One copy of the quad; `opaque`: the texels replace what is below.
  void copy(const Copy& copy, const SDL_Rect& source, const SDL_FRect& dest, const TextureQuad& quad);
  void fill(const PixelBox& dest, Color color);

  SDL_Renderer* renderer_;
  PixelBox frame_;
  PixelBox region_;
  PixelBox clip_;
  Color background_;

 private:
  bool upload(const ConcreteTexture& texture, Copy& copy);
  void applyClip();

  std::unordered_map<const ConcreteTexture*, Copy> copies_;
};

}  // namespace engine
