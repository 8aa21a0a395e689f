#pragma once

#include <cstdint>
#include <memory>

#include "platform/Result.h"
#include "platform/Subscription.h"
#include "platform/Timer.h"

struct SDL_Window;

namespace engine {
class Engine;
class FontRegistry;
class Image;
class Texture;
}  // namespace engine

namespace kit {
class AccessibilityPublisher;
class Kit;
}  // namespace kit

namespace vlback {

class Main;

// The launcher: makes the reminder service before anything else, shows the iOS launch
// image while the application loads, starts the engine with Main as its root, calls
// Main::init once the root exists, and keeps the engine's stage equal to the native
// stage through resizes, turns, deactivation and activation.
class VLBackStart {
 public:
  // Draws into the window, or offscreen when it is null. The load completes right after
  // the first frame, which shows the launch image.
  static platform::Result<std::unique_ptr<VLBackStart>> create(SDL_Window* window = nullptr);
  ~VLBackStart();
  VLBackStart(const VLBackStart&) = delete;
  VLBackStart& operator=(const VLBackStart&) = delete;

  engine::Engine& engine() const { return *engine_; }
  kit::Kit& kit() const { return *kit_; }
  // Where the theme registers the embedded fonts that labels set their text in.
  engine::FontRegistry& fonts() const { return *fonts_; }
  // Null until the load has completed.
  Main* root() const { return root_; }

  double resolutionX = 0;
  double resolutionY = 0;

 private:
  VLBackStart() = default;
  void showLaunchImage();
  void onLoadComplete();
  void removeLaunchImage();
  void syncStage();
  void prepareAtlasesOnce();
  void publishAccessibility(bool drawn);

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::FontRegistry> fonts_;
  std::unique_ptr<kit::Kit> kit_;
  std::unique_ptr<kit::AccessibilityPublisher> accessibility_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::Texture> launchTexture_;
  engine::Image* launchImage_ = nullptr;
  Main* root_ = nullptr;
  platform::Timer loadComplete_;
  platform::Subscription frameStep_;
  bool waitingForActivation_ = false;
  bool loadScheduled_ = false;
  bool atlasesPrepared_ = false;
};

}  // namespace vlback
