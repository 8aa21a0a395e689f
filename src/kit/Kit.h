#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Point.h"
#include "platform/Subscription.h"

union SDL_Event;

namespace engine {
class DisplayObject;
class FontRegistry;
class Stage;
}  // namespace engine

namespace platform {
class TimerQueue;
}

namespace kit {

class Button;
class FocusManager;
class FocusTarget;
class PopUpManager;
class Theme;

// The kit's services for one stage: its theme, the timers controls animate on, the
// fonts labels are set in, the pop-up layer and the keyboard focus. Controls find it
// through the stage they are on. It goes before its stage does (it takes its pop-up
// layer off the stage); the fonts must outlive every label made on it.
class Kit {
 public:
  // Labels set their text in `fonts`; the pop-up overlay comes from the theme.
  Kit(engine::Stage& stage, platform::TimerQueue& timers, engine::FontRegistry& fonts,
      std::unique_ptr<Theme> theme);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // The kit of a stage, or null (also for a null stage).
  static Kit* of(const engine::Stage* stage);

  engine::Stage& stage() const { return stage_; }
  Theme& theme() const { return *theme_; }
  // Installs the theme that controls joining the stage from now on are styled by (one
  // whose fonts are known only once the application has registered them). The theme it
  // replaces stays alive with the kit: controls it styled may still show its textures.
  void setTheme(std::unique_ptr<Theme> theme);
  platform::TimerQueue& timers() const { return timers_; }
  engine::FontRegistry* fonts() const { return &fonts_; }
  PopUpManager& popUps() const { return *popUps_; }

  // Tab order, the focused control and its ring.
  FocusManager& focusManager() const { return *focusManager_; }

  // What typed text and editing keys go to (a text input), or null. A touch that begins
  // anywhere outside the focused object takes the focus away. A focus target that goes
  // away must clear the focus first.
  FocusTarget* focus() const { return focus_; }
  void setFocus(FocusTarget* target);

  // A key pressed (an SDL key code): Tab and Shift+Tab move the focus (also out of a text
  // input), the focused text input takes its editing keys, Escape cancels the topmost
  // pop-up, and Enter, Space, the arrows, Home and End go to the focused control. True
  // when the key was used; an Escape that no pop-up used is the host's back key.
  bool pressKey(std::int32_t key, bool shift = false);

  // The pointer is over a stage point (none: it left the window); the button under it
  // shows its hover look.
  void pointerAt(std::optional<engine::Point> stagePoint);

  // Text input, editing keys and the mouse wheel; true when the kit used the event.
  bool handleEvent(const SDL_Event& event);
  // The host changed the stage's size: overlays cover it again, centred pop-ups recentre.
  void stageResized();
  // A wheel turn over a stage point: the innermost scroll container there scrolls.
  bool wheel(engine::Point stagePoint, float dx, float dy);
  // From window pixels to stage pixels, for the wheel's mouse position; the host sets it
  // when the frame is scaled into the window.
  std::function<engine::Point(engine::Point)> viewportToStage;

 private:
  engine::Stage& stage_;
  platform::TimerQueue& timers_;
  engine::FontRegistry& fonts_;
  std::unique_ptr<Theme> theme_;
  std::vector<std::unique_ptr<Theme>> retiredThemes_;
  std::unique_ptr<PopUpManager> popUps_;
  std::unique_ptr<FocusManager> focusManager_;
  FocusTarget* focus_ = nullptr;
  engine::DisplayObject::Handle hovered_;
  platform::Subscription stageTouches_;
};

}  // namespace kit
