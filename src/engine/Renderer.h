#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Point.h"
#include "engine/Rect.h"
#include "platform/Result.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class RenderSupport;
class SdlRenderBackend;
class Stage;
class Texture;

// Draws the stage into a texture of the stage's pixel size (the emulated device's
// screen), then shows that frame scaled to fit the viewport, centred with bars.
class Renderer {
 public:
  // On a window: accelerated when the platform has it, the software renderer otherwise.
  static platform::Result<std::unique_ptr<Renderer>> forWindow(SDL_Window* window, int stageWidth,
                                                               int stageHeight);
  // Without a window: the software renderer into memory, viewport = stage size.
  static platform::Result<std::unique_ptr<Renderer>> offscreen(int stageWidth, int stageHeight);

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws what changed on the stage since the last frame and presents the frame; a frame
  // with nothing changed is not drawn (false). Clears the stage's render request.
  bool draw(Stage& stage);

  // The next frame is drawn whole (what the window showed is stale).
  void repaintAll() { targetStale_ = true; }
  // Every frame drawn whole, damage or not: what damage drawing is checked against.
  void setFullRedraw(bool on) { fullRedraw_ = on; }
  bool fullRedraw() const { return fullRedraw_; }
  // Outlines the rectangles each frame drew on the image shown (and read back), for a
  // person to see what was redrawn; the frame kept for the next one has none.
  void setDamageOutline(bool on) { damageOutline_ = on; }
  // Stage pixels the last frame drew.
  double lastDrawnArea() const { return lastDrawnArea_; }
  // Uploads `texture` now, so that its first draw finds it on the GPU: a large one costs
  // milliseconds, better spent while the application waits than in a frame. A texture
  // already uploaded is left as it is. False (and logged) when the renderer refuses it.
  bool prepare(const Texture& texture);

  void setStageSize(int width, int height);
  void setViewportSize(int width, int height);
  int viewportWidth() const { return viewportWidth_; }
  int viewportHeight() const { return viewportHeight_; }
  // Where the frame lands in the viewport.
  Rect presentRect() const;
  // From viewport pixels to stage pixels.
  Point viewportToStage(Point p) const;
  // From window coordinates (mouse events; points, not pixels, on a high-density
  // display) to stage pixels.
  Point windowToStage(Point p) const;
  // The other way: where a stage point is shown in the window's coordinates.
  Point stageToWindow(Point p) const;

  // The render targets lost their content (SDL_RENDER_TARGETS_RESET): the frame target
  // is made again. The device was reset (SDL_RENDER_DEVICE_RESET): every texture is
  // rebuilt from what it keeps, too. Either way the next draw repaints everything.
  void recover(bool deviceReset);

  // The last frame drawn, at the stage's size.
  platform::Result<Bitmap> readFrame() const;
  platform::Status saveFramePng(const std::filesystem::path& file) const;

  SDL_Renderer* sdl() const { return renderer_; }
  // What the stage draws through: the software backend on SDL's software renderer, the
  // accelerated one elsewhere.
  SdlRenderBackend& backend() const { return *backend_; }
  const std::string& driverName() const { return driverName_; }
  bool accelerated() const { return accelerated_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // SDL draw calls of the last frame, the final present included.
  std::size_t lastDrawCount() const { return lastDrawCount_; }

 private:
  Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, int stageWidth, int stageHeight);
  platform::Status makeTarget();
  void makeBackend();
  void outline(const std::vector<Rect>& rects);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  SDL_Surface* surface_;  // the offscreen viewport, owned
  std::unique_ptr<SdlRenderBackend> backend_;
  std::unique_ptr<RenderSupport> support_;
  SDL_Texture* target_ = nullptr;
  int stageWidth_;
  int stageHeight_;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;
  std::string driverName_;
  bool accelerated_ = false;
  std::uint64_t framesDrawn_ = 0;
  std::size_t lastDrawCount_ = 0;
  double lastDrawnArea_ = 0;
  bool fullRedraw_ = false;
  bool damageOutline_ = false;
  // The frame target's pixels are not the last frame's (new, resized, lost).
  bool targetStale_ = true;
  std::vector<Rect> outlined_;
  // The stage last drawn, to draw again for a read of a frame that went straight to the
  // window.
  Stage* lastStage_ = nullptr;
};

}  // namespace engine
