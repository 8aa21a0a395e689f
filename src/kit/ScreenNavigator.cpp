/*
 * Builds screens on demand from registered factories and keeps at most one as a child. A completed
 * screen leads back into showScreen with its target, and active_ and activeId_ change together to
 * say which screen is up.
 */
#include "kit/ScreenNavigator.h"

#include "kit/Screen.h"
#include "platform/Log.h"

namespace kit {

ScreenNavigator::ScreenNavigator() {
  touchesEmptyArea_ = false;
}

ScreenNavigator::~ScreenNavigator() = default;

void ScreenNavigator::addScreen(const std::string& id, Factory factory, std::string completionTarget) {
  screens_[id] = {std::move(factory), std::move(completionTarget)};
}

Screen* ScreenNavigator::showScreen(const std::string& id) {
  auto it = screens_.find(id);
  if (it == screens_.end() || !it->second.factory) {
    platform::logError("screen navigator: no screen registered as \"" + id + "\"");
    return nullptr;
  }
  // An unknown identifier has returned by now with the old screen intact, but a factory that
  // yields null leaves the navigator empty, without a call to onChange.
  clearScreen();
  std::unique_ptr<Screen> screen = it->second.factory();
  if (!screen) {
    platform::logError("screen navigator: the factory of \"" + id + "\" made no screen");
    return nullptr;
  }
  // Owner, identifier and size are set before addChild, so they are in place when the screen joins
  // the tree.
  screen->owner_ = this;
  screen->screenId_ = id;
  // A screen fills the navigator when the navigator has a size.
  if (explicitWidth()) screen->setWidth(*explicitWidth());
  if (explicitHeight()) screen->setHeight(*explicitHeight());
  active_ = &addChild(std::move(screen));
  activeId_ = id;
  invalidate(INVALIDATE_LAYOUT);
  if (onChange) onChange(id);
  return active_;
}

void ScreenNavigator::clearScreen() {
  if (!active_) return;
  Screen* old = active_;
  // The state is reset before the removal, so code run by it already sees no active screen.
  active_ = nullptr;
  activeId_.clear();
  old->owner_ = nullptr;
  // Letting the removed screen go destroys it.
  removeChild(*old);
  invalidate(INVALIDATE_LAYOUT);
}

void ScreenNavigator::screenCompleted(Screen& screen) {
  if (&screen != active_) return;
  const std::string target = screens_.at(activeId_).completionTarget;
  if (target.empty()) return;
  showScreen(target);
}

void ScreenNavigator::draw() {
  if (active_) {
    if (explicitWidth()) active_->setWidth(*explicitWidth());
    if (explicitHeight()) active_->setHeight(*explicitHeight());
    active_->validate();
  }
  autoSize(active_ ? active_->width() : 0, active_ ? active_->height() : 0);
}

}  // namespace kit
