#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "engine/TouchProcessor.h"
#include "platform/Result.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct EngineOptions {
  // The emulated device's screen in pixels: the stage's size.
  int stageWidth = 640;
  int stageHeight = 1136;
  // The host's window to draw on; null draws offscreen (software, in memory).
  SDL_Window* window = nullptr;
  Color stageColor = Color::fromRgb(0x000000);
};

// The stage, its renderer and touch input, driven by the host's main loop: feed it every
// SDL event, and call renderIfNeeded() once a loop turn.
class Engine {
 public:
  static platform::Result<std::unique_ptr<Engine>> create(const EngineOptions& options);

  Stage& stage() { return *stage_; }
  Renderer& renderer() { return *renderer_; }
  TouchProcessor& touches() { return touches_; }

  // A stopped engine draws nothing and ignores touches (deactivation); starting it
  // again repaints the whole frame.
  void start();
  void stop();
  bool running() const { return running_; }

  // Mouse and finger events become touches; window size changes move the viewport;
  // render resets rebuild what was lost. Returns whether the event was the engine's.
  bool handleEvent(const SDL_Event& event);
  // Draws a frame when something changed since the last one; returns whether it drew
  // (a change that left every pixel as it was draws nothing).
  bool renderIfNeeded();
  // An animation tick: the next renderIfNeeded() draws.
  void requestFrame() { stage_->setNeedsRender(); }

  void setStageColor(Color color) { stage_->setColor(color); }
  void setStageSize(int width, int height);
  // The window (viewport) size in pixels; the frame is scaled to fit it.
  void resizeViewport(int width, int height);

 private:
  Engine(std::unique_ptr<Renderer> renderer, std::unique_ptr<Stage> stage);

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Stage> stage_;
  TouchProcessor touches_;
  bool running_ = false;
  bool mouseDown_ = false;
};

}  // namespace engine
