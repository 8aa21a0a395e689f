#include "kit/Kit.h"

#include <SDL.h>

#include <cassert>
#include <map>

#include "engine/Stage.h"
#include "engine/TouchEvent.h"
#include "kit/FocusTarget.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"
#include "kit/Theme.h"

namespace kit {

namespace {

std::map<const engine::Stage*, Kit*>& registry() {
  static std::map<const engine::Stage*, Kit*> kits;
  return kits;
}

}  // namespace

Kit::Kit(engine::Stage& stage, platform::TimerQueue& timers, engine::FontRegistry& fonts,
         std::unique_ptr<Theme> theme)
    : stage_(stage), timers_(timers), fonts_(fonts), theme_(std::move(theme)) {
  assert(theme_ && "a kit needs a theme");
  assert(!registry().contains(&stage) && "one kit per stage");
  registry()[&stage] = this;
  popUps_ = std::make_unique<PopUpManager>(stage);
  popUps_->overlayFactory = [this] { return theme_->makePopUpOverlay(); };
  // Every touch bubbles up to the stage: one that starts outside the focused field ends
  // its editing, as on a phone.
  stageTouches_ = stage_.addTouchListener([this](engine::TouchEvent& event) {
    if (!focus_ || event.phase() != engine::TouchPhase::Began) return;
    const auto* focused = dynamic_cast<const engine::DisplayObject*>(focus_);
    const engine::DisplayObject* target = event.target();
    for (const engine::DisplayObject* o = target; o; o = o->parent())
      if (o == focused) return;
    setFocus(nullptr);
  });
}

Kit::~Kit() {
  stageTouches_.reset();
  setFocus(nullptr);
  // Pop-ups go top first while the manager still stands: a closing pop-up (a picker
  // putting its list away) reaches it through this kit.
  popUps_->removeAll();
  popUps_.reset();
  registry().erase(&stage_);
}

Kit* Kit::of(const engine::Stage* stage) {
  if (!stage) return nullptr;
  auto it = registry().find(stage);
  return it == registry().end() ? nullptr : it->second;
}

void Kit::setTheme(std::unique_ptr<Theme> theme) {
  assert(theme && "a kit needs a theme");
  if (!theme) return;
  retiredThemes_.push_back(std::move(theme_));
  theme_ = std::move(theme);
}

void Kit::stageResized() {
  popUps_->stageResized();
}

void Kit::setFocus(FocusTarget* target) {
  if (focus_ == target) return;
  FocusTarget* old = focus_;
  focus_ = target;
  if (old) old->focusChanged(false);
  if (focus_) {
    focus_->focusChanged(true);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool Kit::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      if (!focus_) return false;
      focus_->typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      if (!focus_) return false;
      return focus_->pressKey(event.key.keysym.sym);
    case SDL_MOUSEWHEEL: {
      // Wheel "up" shows earlier content, so it scrolls backwards.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      const engine::Point at{static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)};
      return wheel(viewportToStage ? viewportToStage(at) : at, event.wheel.preciseX * flip,
                   -event.wheel.preciseY * flip);
    }
    default:
      return false;
  }
}

bool Kit::wheel(engine::Point stagePoint, float dx, float dy) {
  engine::DisplayObject* hit = stage_.hitTest(stagePoint);
  for (engine::DisplayObject* o = hit; o; o = o->parent()) {
    if (auto* scroller = dynamic_cast<ScrollContainer*>(o)) {
      if (scroller->scrollByWheel(dx, dy)) return true;
    }
  }
  return false;
}

}  // namespace kit
