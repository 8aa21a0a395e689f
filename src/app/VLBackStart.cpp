#include "app/VLBackStart.h"

#include <SDL.h>

#include "app/Assets.h"
#include "app/LayoutRules.h"
#include "app/Main.h"
#include "app/utils/LocalNotification.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PackedBitmap.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/text/FontRegistry.h"
#include "kit/AccessibilityPublisher.h"
#include "kit/Kit.h"
#include "kit/Theme.h"
#include "platform/AccessibilityBridge.h"
#include "platform/DeviceRuntime.h"
#include "platform/FileContents.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

namespace vlback {

namespace {

platform::DeviceRuntime& device() {
  return *platform::Services::current().device;
}

// The launch image of a name ("Default-568h@2x.png") is stored packed beside the program
// under that name with the packed form's extension, as the art build writes it.
std::unique_ptr<engine::Texture> loadLaunchTexture(std::filesystem::path file) {
  file.replace_extension(".vlpk");
  auto bytes = platform::FileContents::bytes(file);
  if (!bytes) {
    platform::logDebug("VLBackStart: no launch image ", file.string());
    return nullptr;
  }
  auto pixels = engine::PackedBitmap::open(std::move(*bytes));
  if (!pixels) {
    platform::logWarning("VLBackStart: launch image ", file.string(), " unreadable: ", pixels.error());
    return nullptr;
  }
  // Unpacked straight into the GPU copy at the first frame.
  return engine::Texture::fromPacked(std::move(pixels).value());
}

}  // namespace

platform::Result<std::unique_ptr<VLBackStart>> VLBackStart::create(SDL_Window* window) {
  std::unique_ptr<VLBackStart> launcher(new VLBackStart());
  platform::Services& services = platform::Services::current();
  const platform::PixelSize resolution = device().screenResolution();
  launcher->resolutionX = resolution.width;
  launcher->resolutionY = resolution.height;
  // A reminder selection that launched the application is caught only by a service that
  // exists before anything else.
  LocalNotification::getInstance();

  const platform::PixelSize stageSize = device().stageSize();
  engine::EngineOptions options;
  options.stageWidth = stageSize.width;
  options.stageHeight = stageSize.height;
  options.window = window;
  options.stageColor = engine::Color::fromRgb(Main::STAGE_COLOR);
  auto made = engine::Engine::create(options);
  if (!made) return platform::Error{"the engine cannot start: " + made.error()};
  launcher->engine_ = std::move(made).value();
  launcher->fonts_ = std::make_unique<engine::FontRegistry>();
  launcher->kit_ = std::make_unique<kit::Kit>(launcher->engine_->stage(), *services.timers, *launcher->fonts_,
                                              std::make_unique<kit::Theme>());
  launcher->window_ = window;
  if (services.accessibility)
    launcher->accessibility_ =
        std::make_unique<kit::AccessibilityPublisher>(*launcher->kit_, *services.accessibility, "Back pain");
  launcher->engine_->touches().setMultitouch(false);
  // The wheel's position comes in window coordinates; the frame is scaled into the window.
  engine::Engine* engine = launcher->engine_.get();
  launcher->kit_->viewportToStage = [engine](engine::Point p) { return engine->renderer().windowToStage(p); };
  launcher->showLaunchImage();
  // The engine draws the launch image too, in place of a native display list under it.
  launcher->engine_->start();

  VLBackStart* self = launcher.get();
  device().onResize = [self] { self->syncStage(); };
  device().onDeactivate = [self] {
    if (auto* bridge = platform::Services::current().accessibility) bridge->windowActivated(false);
    self->engine_->stop();
    self->waitingForActivation_ = true;
  };
  device().onActivate = [self] {
    if (auto* bridge = platform::Services::current().accessibility) bridge->windowActivated(true);
    if (!self->waitingForActivation_) return;
    self->waitingForActivation_ = false;
    self->engine_->start();
  };
  launcher->frameStep_ = services.loop->addStep(platform::MainLoop::Phase::Frame, [self] {
    self->syncStage();
    // With no launch image there is nothing to show before the root: the load completes
    // before the first frame, which then shows the root on the stage colour.
    if (!self->loadScheduled_ && !self->launchImage_) {
      self->loadScheduled_ = true;
      self->onLoadComplete();
    }
    self->publishAccessibility(self->engine_->renderIfNeeded());
    self->prepareAtlasesOnce();
    // Otherwise the load completes after the first frame, which shows the launch image.
    if (!self->loadScheduled_) {
      self->loadScheduled_ = true;
      self->loadComplete_ = platform::Services::current().timers->once(0, [self] { self->onLoadComplete(); });
    }
    return false;
  });
  return launcher;
}

VLBackStart::~VLBackStart() {
  if (platform::Services::installed()) {
    if (auto* runtime = platform::Services::current().device) {
      runtime->onResize = nullptr;
      runtime->onDeactivate = nullptr;
      runtime->onActivate = nullptr;
    }
  }
  // The root's controls must go while the kit they were styled by is still there; the
  // kit takes its own pop-up layer with it.
  accessibility_.reset();
  removeLaunchImage();
  if (engine_ && root_) engine_->stage().removeChild(*root_);
  root_ = nullptr;
  kit_.reset();
  fonts_.reset();
  engine_.reset();
}

void VLBackStart::publishAccessibility(bool drawn) {
  if (!accessibility_) return;
  // Clients place what they read on the screen: where the stage is shown, and how large.
  const engine::Renderer& renderer = engine_->renderer();
  const engine::Point origin = renderer.stageToWindow({0, 0});
  const engine::Point unit = renderer.stageToWindow({1, 0});
  int x = 0;
  int y = 0;
  if (window_) SDL_GetWindowPosition(window_, &x, &y);
  platform::Services::current().accessibility->setWindowPlacement(
      x + static_cast<int>(origin.x), y + static_cast<int>(origin.y), unit.x - origin.x);
  accessibility_->afterFrame(drawn);
}

void VLBackStart::showLaunchImage() {
  const bool portrait = platform::isPortrait(device().orientation());
  const auto name = LayoutRules::launchImageName(device().manufacturer(), static_cast<int>(resolutionX),
                                                 static_cast<int>(resolutionY), portrait);
  if (!name) return;
  const std::filesystem::path file = device().applicationDirectory() / *name;
  auto texture = loadLaunchTexture(file);
  if (!texture) return;
  launchTexture_ = std::move(texture);
  launchImage_ = &engine_->stage().addChild(std::make_unique<engine::Image>(launchTexture_.get()));
}

void VLBackStart::removeLaunchImage() {
  if (!launchImage_) return;
  launchImage_->removeFromParent();
  launchImage_ = nullptr;
  launchTexture_.reset();
}

void VLBackStart::onLoadComplete() {
  engine_->setStageColor(engine::Color::fromRgb(Main::STAGE_COLOR));
  root_ = static_cast<Main*>(&engine_->stage().setRoot(std::make_unique<Main>()));
  removeLaunchImage();
  root_->init();
}

// The root builds the atlases when it builds its interface, then waits before the first
// screen: the upload, milliseconds for the large atlas, goes into that wait, after the
// frame that shows the root.
void VLBackStart::prepareAtlasesOnce() {
  if (atlasesPrepared_ || !root_ || !root_->built()) return;
  atlasesPrepared_ = true;
  Assets::prepareAtlases(engine_->renderer());
}

// The runtime reports turns and resizes through single slots that the root also uses,
// so the stage follows the native stage once a frame instead.
void VLBackStart::syncStage() {
  const platform::PixelSize size = device().stageSize();
  engine::Stage& stage = engine_->stage();
  if (size.width == stage.stageWidth() && size.height == stage.stageHeight()) return;
  engine_->setStageSize(size.width, size.height);
}

}  // namespace vlback
