/*
 * Connects SDL's event loop to the stage, the renderer and the touch processor. Events that affect
 * what the window shows are handled even while stopped; mouse and finger events count only while
 * running, and their positions are turned into stage coordinates before the touch processor gets
 * them. Nothing is drawn from an event: handlers mark the stage as needing a render, and the next
 * renderIfNeeded() does the work.
 */
#include "engine/Engine.h"

#include <SDL.h>

namespace engine {

platform::Result<std::unique_ptr<Engine>> Engine::create(const EngineOptions& options) {
  if (options.stageWidth <= 0 || options.stageHeight <= 0)
    return platform::Error{"engine: the stage has no area"};
  auto renderer = options.window
                      ? Renderer::forWindow(options.window, options.stageWidth, options.stageHeight)
                      : Renderer::offscreen(options.stageWidth, options.stageHeight);
  // The renderer is the part that can fail, so its error is returned before a stage is made.
  if (!renderer) return platform::Error{renderer.error()};
  auto stage = std::make_unique<Stage>(options.stageWidth, options.stageHeight, options.stageColor);
  return std::unique_ptr<Engine>(new Engine(std::move(renderer).value(), std::move(stage)));
}

// touches_ is built from *stage_, so stage_ must stay declared before touches_ in the class:
// members are initialised in declaration order, and the other order would dereference a null
// pointer.
Engine::Engine(std::unique_ptr<Renderer> renderer, std::unique_ptr<Stage> stage)
    : renderer_(std::move(renderer)), stage_(std::move(stage)), touches_(*stage_) {}

void Engine::start() {
  if (running_) return;
  running_ = true;
  // Whatever the window showed while stopped is stale.
  renderer_->repaintAll();
  stage_->setNeedsRender();
}

void Engine::stop() {
  if (!running_) return;
  running_ = false;
  // Touches held now would miss their end, as a stopped engine ignores input. Clearing mouseDown_
  // as well keeps the first motion after a restart from counting as a drag.
  touches_.cancelAll();
  mouseDown_ = false;
}

// Both keep the size, so they are changed together: the stage for its contents, the renderer for
// fitting them to the window.
void Engine::setStageSize(int width, int height) {
  stage_->setStageSize(width, height);
  renderer_->setStageSize(width, height);
}

void Engine::resizeViewport(int width, int height) {
  renderer_->setViewportSize(width, height);
  renderer_->repaintAll();
  stage_->setNeedsRender();
}

bool Engine::handleEvent(const SDL_Event& event) {
  // SDL also reports each finger as a mouse; only the finger is taken.
  constexpr std::int64_t MOUSE_TOUCH_ID = -1;
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
      // SDL sends this when render targets lost their contents but the textures still exist; after
      // the device reset below the textures are gone too. The flag tells the two apart.
      renderer_->recover(false);
      stage_->setNeedsRender();
      return true;
    case SDL_RENDER_DEVICE_RESET:
      renderer_->recover(true);
      stage_->setNeedsRender();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = event.window.data1;
        int h = event.window.data2;
        // The event gives the size in window units, which on a high-density display differ from
        // pixels. Its numbers are used only when there is no SDL renderer to ask.
        if (renderer_->sdl()) SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
        resizeViewport(w, h);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        renderer_->repaintAll();
        stage_->setNeedsRender();
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The button or finger may come up while another window has the focus, so held touches end
        // here. The event is still reported as not the engine's.
        touches_.cancelAll();
        mouseDown_ = false;
      }
      return false;
    default:
      break;
  }
  if (!running_) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      mouseDown_ = true;
      touches_.begin(MOUSE_TOUCH_ID, renderer_->windowToStage({static_cast<float>(event.button.x),
                                                               static_cast<float>(event.button.y)}));
      return true;
    case SDL_MOUSEMOTION:
      // Motion with no button held is hovering, not a touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      touches_.move(MOUSE_TOUCH_ID, renderer_->windowToStage({static_cast<float>(event.motion.x),
                                                              static_cast<float>(event.motion.y)}));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      mouseDown_ = false;
      touches_.end(MOUSE_TOUCH_ID, renderer_->windowToStage({static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y)}));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Point p =
          renderer_->viewportToStage({event.tfinger.x * static_cast<float>(renderer_->viewportWidth()),
                                      event.tfinger.y * static_cast<float>(renderer_->viewportHeight())});
      // Finger ids are only unique per device; fold the device in.
      const std::int64_t id =
          (static_cast<std::int64_t>(event.tfinger.touchId) << 32) ^ event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) touches_.begin(id, p);
      if (event.type == SDL_FINGERMOTION) touches_.move(id, p);
      if (event.type == SDL_FINGERUP) touches_.end(id, p);
      return true;
    }
    default:
      return false;
  }
}

bool Engine::renderIfNeeded() {
  // A stopped engine leaves the stage's request as it is.
  if (!running_ || !stage_->needsRender()) return false;
  return renderer_->draw(*stage_);
}

}  // namespace engine
