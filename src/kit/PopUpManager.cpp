#include "kit/PopUpManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Quad.h"
#include "engine/Stage.h"
#include "kit/Control.h"

namespace kit {

namespace {

// The layer itself takes no touches: only its pop-ups and overlays do.
class PopUpLayer final : public engine::DisplayObjectContainer {};

}  // namespace

PopUpManager::PopUpManager(engine::Stage& stage) : stage_(stage) {
  layer_ = &stage_.addChild(std::make_unique<PopUpLayer>());
  layer_->setName("kit-pop-up-layer");
  layerHandle_ = layer_->handle();
}

PopUpManager::~PopUpManager() {
  removeAll();
  // The stage may already have disposed of its children, the layer with them; then
  // there is nothing left to take off.
  if (layerHandle_ && stage_.contains(*layer_)) stage_.removeChild(*layer_);
}

engine::DisplayObject& PopUpManager::addPopUp(std::unique_ptr<engine::DisplayObject> popUp, bool modal,
                                              bool centred) {
  // The layer stays on top of anything added to the stage since.
  stage_.setChildIndex(*layer_, stage_.numChildren() - 1);
  engine::DisplayObject* overlay = nullptr;
  if (modal) {
    std::unique_ptr<engine::DisplayObject> made = overlayFactory ? overlayFactory() : nullptr;
    if (!made) made = std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(0x000000, 0));
    overlay = &layer_->addChild(std::move(made));
    cover(*overlay);
  }
  engine::DisplayObject& ref = layer_->addChild(std::move(popUp));
  entries_.push_back({&ref, overlay, centred, nullptr});
  if (centred) centrePopUp(ref);
  if (onPopUpsChanged) onPopUpsChanged(ref, true);
  return ref;
}

std::unique_ptr<engine::DisplayObject> PopUpManager::removePopUp(engine::DisplayObject& popUp) {
  if (!layerHandle_) {
    // The stage disposed of the layer and every pop-up in it.
    entries_.clear();
    return nullptr;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.popUp == &popUp; });
  if (it == entries_.end()) return nullptr;
  const Entry entry = *it;
  entries_.erase(it);
  if (entry.overlay) layer_->removeChild(*entry.overlay);
  std::unique_ptr<engine::DisplayObject> taken = layer_->removeChild(*entry.popUp);
  if (onPopUpsChanged && taken) onPopUpsChanged(*taken, false);
  return taken;
}

void PopUpManager::setCancel(const engine::DisplayObject& popUp, std::function<void()> cancel) {
  for (Entry& e : entries_)
    if (e.popUp == &popUp) e.cancel = std::move(cancel);
}

bool PopUpManager::cancelTopmost() {
  if (entries_.empty()) return false;
  // Copied: cancelling removes the entry.
  const Entry top = entries_.back();
  if (top.cancel) {
    top.cancel();
  } else if (const auto* control = dynamic_cast<const Control*>(top.popUp)) {
    if (Control* button = control->cancelControl()) button->handleNavigationKey(NavigationKey::Enter);
  }
  return true;
}

engine::DisplayObject* PopUpManager::topmostModal() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->overlay) return it->popUp;
  return nullptr;
}

// Works from the newest down and reads the stack afresh each time round. Dropping what removePopUp
// returns destroys the pop-up.
void PopUpManager::removeAll() {
  // Top first, each gone before the next is taken: a pop-up that ends may take off
  // another one of its own (a picker its open list).
  while (!entries_.empty()) removePopUp(*entries_.back().popUp);
}

void PopUpManager::cover(engine::DisplayObject& overlay) const {
  overlay.setPosition(0, 0);
  overlay.setWidth(static_cast<float>(stage_.stageWidth()));
  overlay.setHeight(static_cast<float>(stage_.stageHeight()));
}

void PopUpManager::stageResized() {
  for (const Entry& e : entries_) {
    if (e.overlay) cover(*e.overlay);
    if (e.centred) centrePopUp(*e.popUp);
  }
}

void PopUpManager::centrePopUp(engine::DisplayObject& popUp) const {
  // A control has to be validated before its size can be relied on. On a stage 640 wide, a pop-up
  // of 301 gives 169.5, rounded to 170.
  validateIfControl(popUp);
  popUp.setPosition(std::round((stage_.stageWidth() - popUp.width()) / 2),
                    std::round((stage_.stageHeight() - popUp.height()) / 2));
}

bool PopUpManager::isPopUp(const engine::DisplayObject& object) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.popUp == &object; });
}

bool PopUpManager::isTopLevelPopUp(const engine::DisplayObject& object) const {
  // A pop-up is top-level when no modal one sits above it.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    // Tested before the overlay, so a modal pop-up's own overlay does not count against it. With a
    // modal A and a plain B above it, both are top-level; add a modal C and only C is.
    if (it->popUp == &object) return true;
    if (it->overlay) return false;
  }
  return false;
}

// Null both for a pop-up that is not modal and for an object that is no pop-up.
engine::DisplayObject* PopUpManager::overlayFor(const engine::DisplayObject& popUp) const {
  for (const Entry& e : entries_)
    if (e.popUp == &popUp) return e.overlay;
  return nullptr;
}

engine::DisplayObject* PopUpManager::popUpAt(std::size_t index) const {
  return index < entries_.size() ? entries_[index].popUp : nullptr;
}

}  // namespace kit
