/*
 * Binds one stage to its theme, pop-ups and keyboard focus, and routes SDL input to them.
 * handleEvent() sorts events: text goes to the focus target, keys to pressKey(), pointer moves to
 * pointerAt() and wheel turns to wheel(). Two kinds of focus work side by side: focus_ takes typed
 * text and editing keys, while the focus manager handles Tab and navigation keys, and setFocus()
 * passes a newly focused control on to it. A map from stage to kit, filled by the constructor and
 * cleared by the destructor, lets of() find the kit.
 */
#include "kit/Kit.h"

#include <SDL.h>

#include <cassert>
#include <map>

#include "engine/Stage.h"
#include "engine/TouchEvent.h"
#include "kit/Button.h"
#include "kit/FocusManager.h"
#include "kit/FocusTarget.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"
#include "kit/Theme.h"

namespace kit {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// It does not own the kits.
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
  // Reads theme_ when an overlay is made, not now, so overlays made after setTheme() come from the
  // new theme.
  popUps_->overlayFactory = [this] { return theme_->makePopUpOverlay(); };
  focusManager_ = std::make_unique<FocusManager>(stage_, *popUps_);
  // Every touch bubbles up to the stage: one that starts outside the focused field ends
  // its editing, as on a phone.
  stageTouches_ = stage_.addTouchListener([this](engine::TouchEvent& event) {
    if (event.phase() != engine::TouchPhase::Began) return;
    focusManager_->touchBegan(event.target());
    if (!focus_) return;
    // FocusTarget is not itself a display object here, hence the cast across. Walking up from the
    // touched object means that a touch on a child of the focused field keeps the focus.
    const auto* focused = dynamic_cast<const engine::DisplayObject*>(focus_);
    const engine::DisplayObject* target = event.target();
    for (const engine::DisplayObject* o = target; o; o = o->parent())
      if (o == focused) return;
    setFocus(nullptr);
  });
}

Kit::~Kit() {
  // The touch listener goes first, so no touch can call into members being torn down. Clearing the
  // focus then tells the old target and stops text input.
  stageTouches_.reset();
  setFocus(nullptr);
  // The focus has nothing to go back to at the end: its manager goes before the pop-ups.
  focusManager_.reset();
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
  // A null theme stops a debug build and is ignored where asserts are off, so theme_ stays set for
  // theme() to dereference.
  assert(theme && "a kit needs a theme");
  if (!theme) return;
  retiredThemes_.push_back(std::move(theme_));
  theme_ = std::move(theme);
}

void Kit::stageResized() {
  popUps_->stageResized();
}

void Kit::setFocus(FocusTarget* target) {
  // Setting the same target again neither notifies it nor restarts text input. Otherwise focus_
  // changes before the callbacks run, so the old target already sees the new focus when it is told
  // of its loss.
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
  // A text input focused by a tap is where Tab goes on from.
  if (auto* control = dynamic_cast<Control*>(target)) focusManager_->focus(control);
}

bool Kit::pressKey(std::int32_t key, bool shift) {
  // Checked before the text input is offered the key, and reported as used whatever moveFocus()
  // does.
  if (key == SDLK_TAB) {
    focusManager_->moveFocus(!shift);
    return true;
  }
  // A key the text input declines falls through to navigation below.
  if (focus_ && focus_->pressKey(key)) {
    focusManager_->keyUsed();
    return true;
  }
  std::optional<NavigationKey> nav;
  switch (key) {
    // Escape has its own path and returns from here, as it maps to no NavigationKey. The result is
    // taken before settle() runs.
    case SDLK_ESCAPE: {
      const bool used = focusManager_->escape();
      focusManager_->settle();
      return used;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      nav = NavigationKey::Enter;
      break;
    case SDLK_SPACE:
      nav = NavigationKey::Space;
      break;
    case SDLK_UP:
      nav = NavigationKey::Up;
      break;
    case SDLK_DOWN:
      nav = NavigationKey::Down;
      break;
    case SDLK_LEFT:
      nav = NavigationKey::Left;
      break;
    case SDLK_RIGHT:
      nav = NavigationKey::Right;
      break;
    case SDLK_HOME:
      nav = NavigationKey::Home;
      break;
    case SDLK_END:
      nav = NavigationKey::End;
      break;
    default:
      return false;
  }
  const bool used = focusManager_->pressKey(*nav);
  // The key may have opened a pop-up: the focus goes into it.
  focusManager_->settle();
  return used;
}

void Kit::pointerAt(std::optional<engine::Point> stagePoint) {
  Button* over = nullptr;
  if (stagePoint) {
    // Climbs from the object hit to the nearest button, so moving between a button's label and its
    // icon changes nothing.
    for (engine::DisplayObject* o = stage_.hitTest(*stagePoint); o && !over; o = o->parent())
      over = dynamic_cast<Button*>(o);
  }
  auto* was = dynamic_cast<Button*>(hovered_.get());
  if (was == over) return;
  if (was) was->setHovered(false);
  hovered_ = over ? over->handle() : engine::DisplayObject::Handle{};
  if (over) over->setHovered(true);
}

bool Kit::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      if (!focus_) return false;
      focus_->typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      return pressKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0);
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches. Skipping them keeps a finger from setting a
      // hover look.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      const engine::Point at{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      pointerAt(viewportToStage ? viewportToStage(at) : at);
      // Hovering does not use up the event, so the host may still act on it.
      return false;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerAt(std::nullopt);
      return false;
    case SDL_MOUSEWHEEL: {
      // Wheel "up" shows earlier content, so it scrolls backwards.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      const engine::Point at{static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)};
      // A preciseY of 1 becomes a dy of -1, or 1 when the direction is flipped. The horizontal
      // amount keeps its sign apart from that flip.
      return wheel(viewportToStage ? viewportToStage(at) : at, event.wheel.preciseX * flip,
                   -event.wheel.preciseY * flip);
    }
    default:
      return false;
  }
}

// A container whose scrollByWheel() returns false passes the turn to the next one outwards, so an
// inner list can hand over to the one around it. False means that none took it or that nothing was
// hit.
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
