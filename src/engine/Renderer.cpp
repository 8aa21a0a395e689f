#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ConcreteTexture.h"
#include "engine/DamageRegion.h"
#include "engine/PngCodec.h"
#include "engine/RenderSupport.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SoftwareRenderBackend.h"
#include "engine/Stage.h"
#include "platform/Log.h"

namespace engine {

namespace {

using platform::Error;

std::string sdlError(const char* what) {
  return std::string("renderer: ") + what + ": " + SDL_GetError();
}

}  // namespace

platform::Result<std::unique_ptr<Renderer>> Renderer::forWindow(SDL_Window* window, int stageWidth,
                                                                int stageHeight) {
  if (!window) return Error{"renderer: no window"};
  const char* video = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // The software renderer on the offscreen video driver would otherwise bring up OpenGL
  // just for the window's framebuffer; the environment can still say otherwise.
  if (video && std::strcmp(video, "offscreen") == 0 && wanted && std::strcmp(wanted, "software") == 0) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  // SDL turns batching off when the render driver is named (SDL_RENDER_DRIVER), for
  // programs that mix in their own GL calls; this one makes none.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    platform::logInfo("renderer: no accelerated renderer (", SDL_GetError(), "), using software");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!r) return Error{sdlError("cannot create a renderer for the window")};
  std::unique_ptr<Renderer> out(new Renderer(r, window, nullptr, stageWidth, stageHeight));
  if (auto made = out->makeTarget(); !made) return Error{made.error()};
  return out;
}

platform::Result<std::unique_ptr<Renderer>> Renderer::offscreen(int stageWidth, int stageHeight) {
  if (stageWidth <= 0 || stageHeight <= 0) return Error{"renderer: the stage has no area"};
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, stageWidth, stageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Error{sdlError("cannot create the offscreen surface")};
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    SDL_FreeSurface(surface);
    return Error{sdlError("cannot create the offscreen renderer")};
  }
  std::unique_ptr<Renderer> out(new Renderer(r, nullptr, surface, stageWidth, stageHeight));
  if (auto made = out->makeTarget(); !made) return Error{made.error()};
  return out;
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, int stageWidth,
                   int stageHeight)
    : renderer_(renderer),
      window_(window),
      surface_(surface),
      stageWidth_(stageWidth),
      stageHeight_(stageHeight) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    driverName_ = info.name ? info.name : "";
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
  makeBackend();
  SDL_GetRendererOutputSize(renderer_, &viewportWidth_, &viewportHeight_);
  platform::logInfo("renderer: ", driverName_, accelerated_ ? " (accelerated)" : "", ", stage ", stageWidth_,
                    "x", stageHeight_, ", viewport ", viewportWidth_, "x", viewportHeight_);
}

void Renderer::makeBackend() {
  support_.reset();
  SDL_RendererInfo info{};
  const bool software =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  backend_ = software ? std::make_unique<SoftwareRenderBackend>(renderer_)
                      : std::make_unique<SdlRenderBackend>(renderer_);
  support_ = std::make_unique<RenderSupport>(*backend_);
}

Renderer::~Renderer() {
  // SDL frees a renderer's textures with it; the backend lets go of its copies first.
  support_.reset();
  backend_.reset();
  if (target_) SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

platform::Status Renderer::makeTarget() {
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, stageWidth_,
                              stageHeight_);
  if (!target_) return Error{sdlError("cannot create the frame target")};
  targetStale_ = true;
  // The frame is scaled to the window smoothly; the stage's own draws set their filters.
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  return {};
}

void Renderer::setStageSize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == stageWidth_ && height == stageHeight_)) return;
  stageWidth_ = width;
  stageHeight_ = height;
  if (auto made = makeTarget(); !made) platform::logError(made.error());
}

void Renderer::setViewportSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (surface_ && (width != surface_->w || height != surface_->h)) {
    // The offscreen viewport is a surface of its own; a new size needs a new renderer's
    // worth of memory, so the frame target and every texture move with it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
      platform::logError(sdlError("cannot resize the offscreen viewport"));
      if (surface) SDL_FreeSurface(surface);
      return;
    }
    support_.reset();
    backend_.reset();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = surface;
    makeBackend();
    if (auto made = makeTarget(); !made) platform::logError(made.error());
  }
  viewportWidth_ = width;
  viewportHeight_ = height;
}

Rect Renderer::presentRect() const {
  if (stageWidth_ <= 0 || stageHeight_ <= 0) return {};
  const float scale = std::min(static_cast<float>(viewportWidth_) / static_cast<float>(stageWidth_),
                               static_cast<float>(viewportHeight_) / static_cast<float>(stageHeight_));
  const float w = std::round(stageWidth_ * scale);
  const float h = std::round(stageHeight_ * scale);
  return {std::floor((viewportWidth_ - w) / 2), std::floor((viewportHeight_ - h) / 2), w, h};
}

Point Renderer::viewportToStage(Point p) const {
  const Rect r = presentRect();
  if (r.empty()) return {};
  return {(p.x - r.x) * stageWidth_ / r.width, (p.y - r.y) * stageHeight_ / r.height};
}

Point Renderer::windowToStage(Point p) const {
  if (window_) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) p = {p.x * viewportWidth_ / w, p.y * viewportHeight_ / h};
  }
  return viewportToStage(p);
}

Point Renderer::stageToWindow(Point p) const {
  const Rect r = presentRect();
  if (r.empty()) return {};
  Point shown{r.x + p.x * r.width / stageWidth_, r.y + p.y * r.height / stageHeight_};
  if (window_) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0 && viewportWidth_ > 0 && viewportHeight_ > 0)
      shown = {shown.x * w / viewportWidth_, shown.y * h / viewportHeight_};
  }
  return shown;
}

bool Renderer::draw(Stage& stage) {
  // The stage's size is the frame's, whoever changed it.
  setStageSize(stage.stageWidth(), stage.stageHeight());
  if (!target_) {
    if (auto made = makeTarget(); !made) {
      platform::logError(made.error());
      return false;
    }
  }
  const Rect p = presentRect();
  const bool oneToOne = p == Rect{0, 0, static_cast<float>(stageWidth_), static_cast<float>(stageHeight_)} &&
                        viewportWidth_ == stageWidth_ && viewportHeight_ == stageHeight_;
  // A GPU's window that the frame fills pixel for pixel is drawn on straight, whole each
  // time (its back buffer keeps nothing between frames): copying a kept frame to it costs
  // more than drawing the frame again (llvmpipe spent 8 of 15 ms a frame on the copy).
  // A frame with nothing changed is still not drawn.
  const bool direct = window_ && accelerated_ && oneToOne;
  if (fullRedraw_ || targetStale_ || direct) stage.damageAll();
  const DamageRegion& damage = stage.takeDamage();
  if (damage.empty()) return false;
  targetStale_ = direct;
  lastStage_ = &stage;

  SDL_SetRenderTarget(renderer_, direct ? nullptr : target_);
  const std::size_t drawsBefore = support_->drawCount();
  for (const Rect& region : damage.rects()) {
    support_->beginFrame(stageWidth_, stageHeight_, stage.color(), region);
    stage.render(*support_, 1.0f);
    support_->endFrame();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  if (direct) {
    // Drawn where it is shown already.
  } else if (surface_ && oneToOne) {
    // The offscreen viewport keeps what it was shown: only the damage goes over.
    for (const Rect& r : damage.rects()) {
      const SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                          static_cast<int>(r.height)};
      SDL_RenderCopy(renderer_, target_, &area, &area);
    }
    // Last frame's outlines go, edge by edge.
    for (const Rect& r : outlined_) {
      const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
      const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
      for (const SDL_Rect edge : {SDL_Rect{x, y, w, 1}, SDL_Rect{x, y + h - 1, w, 1}, SDL_Rect{x, y, 1, h},
                                  SDL_Rect{x + w - 1, y, 1, h}})
        SDL_RenderCopy(renderer_, target_, &edge, &edge);
    }
  } else {
    // Black bars beside a letterboxed frame; a frame that covers the window needs none.
    if (p.x > 0 || p.y > 0 || p.x + p.width < static_cast<float>(viewportWidth_) ||
        p.y + p.height < static_cast<float>(viewportHeight_)) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    const SDL_FRect dst{p.x, p.y, p.width, p.height};
    // Pixel for pixel, nearest texels give the same image as filtering for less.
    SDL_SetTextureScaleMode(target_, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
  }
  outlined_.clear();
  if (damageOutline_) outline(damage.rects());
  SDL_RenderPresent(renderer_);
  lastDrawCount_ = support_->drawCount() - drawsBefore + 1;
  lastDrawnArea_ = damage.area();
  ++framesDrawn_;
  stage.clearDamage();
  return true;
}

void Renderer::outline(const std::vector<Rect>& rects) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
  const Rect p = presentRect();
  const float sx = p.width / static_cast<float>(stageWidth_);
  const float sy = p.height / static_cast<float>(stageHeight_);
  for (const Rect& r : rects) {
    const SDL_FRect edge{p.x + r.x * sx, p.y + r.y * sy, r.width * sx, r.height * sy};
    SDL_RenderDrawRectF(renderer_, &edge);
    outlined_.push_back(r);
  }
}

bool Renderer::prepare(const Texture& texture) {
  return backend_->createTexture(texture.root());
}

void Renderer::recover(bool deviceReset) {
  platform::logInfo("renderer: ", deviceReset ? "device reset" : "render targets reset", ", rebuilding");
  if (deviceReset) backend_->updateAll();
  if (auto made = makeTarget(); !made) platform::logError(made.error());
}

platform::Result<Bitmap> Renderer::readFrame() const {
  if (!target_) return Error{"renderer: no frame"};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (targetStale_ && lastStage_ && framesDrawn_ > 0) {
    // The last frame went straight to the window, whose buffer is not to be read after it
    // was shown: the same frame is drawn again into the frame kept.
    SDL_SetRenderTarget(renderer_, target_);
    support_->beginFrame(stageWidth_, stageHeight_, lastStage_->color());
    lastStage_->render(*support_, 1.0f);
    support_->endFrame();
  }
  // The outlines are on the image shown, not on the frame kept.
  const bool shown =
      damageOutline_ && surface_ && viewportWidth_ == stageWidth_ && viewportHeight_ == stageHeight_;
  SDL_SetRenderTarget(renderer_, shown ? nullptr : target_);
  Bitmap out = Bitmap::uninitialised(stageWidth_, stageHeight_);
  const int rc =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGRA32, out.pixels.data(), stageWidth_ * 4);
  SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) return Error{sdlError("cannot read the frame back")};
  return out;
}

platform::Status Renderer::saveFramePng(const std::filesystem::path& file) const {
  auto frame = readFrame();
  if (!frame) return Error{frame.error()};
  if (auto saved = PngCodec::encode(frame.value(), file); !saved) return Error{"renderer: " + saved.error()};
  return {};
}

}  // namespace engine
