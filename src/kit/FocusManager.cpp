#include "kit/FocusManager.h"

#include <algorithm>
#include <memory>

#include "engine/Stage.h"
#include "kit/Control.h"
#include "kit/FocusRing.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"

namespace kit {

namespace {

// One place in the Tab order: a control, or a focus group's controls in their order.
struct Stop {
  engine::Rect box;
  std::vector<Control*> controls;
};

bool isInside(const engine::DisplayObject& object, const engine::DisplayObject& ancestor) {
  for (const engine::DisplayObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

bool isShown(const engine::DisplayObject& object) {
  for (const engine::DisplayObject* o = &object; o; o = o->parent())
    if (!o->visible()) return false;
  return true;
}

bool isArrowKey(NavigationKey key) {
  return key != NavigationKey::Enter && key != NavigationKey::Space;
}

std::vector<Control*> inReadingOrder(std::vector<Stop> stops) {
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.box.y != b.box.y ? a.box.y < b.box.y : a.box.x < b.box.x;
  });
  // A stop belongs to the row above when its top lies in the upper half of the row's
  // first stop (or of itself, when it is the lower of the two): rows need not align.
  std::vector<std::vector<Stop>> rows;
  for (Stop& stop : stops) {
    if (!rows.empty()) {
      const engine::Rect& anchor = rows.back().front().box;
      const float reach = std::max(1.f, std::min(anchor.height, stop.box.height) / 2);
      if (stop.box.y < anchor.y + reach) {
        rows.back().push_back(std::move(stop));
        continue;
      }
    }
    rows.push_back({std::move(stop)});
  }
  std::vector<Control*> order;
  for (std::vector<Stop>& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const Stop& a, const Stop& b) { return a.box.x < b.box.x; });
    for (const Stop& stop : row) order.insert(order.end(), stop.controls.begin(), stop.controls.end());
  }
  return order;
}

void collect(engine::DisplayObject& object, const engine::DisplayObject* skip, std::vector<Stop>& out);

void collectChildren(engine::DisplayObject& object, const engine::DisplayObject* skip,
                     std::vector<Stop>& out) {
  if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i) collect(container->childAt(i), skip, out);
  }
}

void collect(engine::DisplayObject& object, const engine::DisplayObject* skip, std::vector<Stop>& out) {
  if (&object == skip || !object.visible() || !object.touchable()) return;
  if (auto* control = dynamic_cast<Control*>(&object)) {
    if (control->isFocusable()) {
      out.push_back({control->boundsIn(nullptr), {control}});
      return;
    }
    if (control->isFocusGroup()) {
      std::vector<Stop> inner;
      collectChildren(object, skip, inner);
      Stop group{control->boundsIn(nullptr), inReadingOrder(std::move(inner))};
      if (!group.controls.empty()) out.push_back(std::move(group));
      return;
    }
  }
  collectChildren(object, skip, out);
}

// Scrolls every container round the control so that it shows (its top, when it is
// taller than the view).
void scrollIntoView(Control& control) {
  const engine::Rect box = control.focusedPart().boundsIn(nullptr);
  for (engine::DisplayObject* o = control.parent(); o; o = o->parent()) {
    auto* scroller = dynamic_cast<ScrollContainer*>(o);
    if (!scroller) continue;
    const engine::Rect view = scroller->boundsIn(nullptr);
    float dy = 0;
    if (box.y < view.y || box.height > view.height) {
      dy = box.y - view.y;
    } else if (box.bottom() > view.bottom()) {
      dy = box.bottom() - view.bottom();
    }
    if (dy != 0) {
      const float to =
          std::clamp(scroller->verticalScrollPosition() + dy, 0.f, scroller->maxVerticalScrollPosition());
      scroller->scrollTo(scroller->horizontalScrollPosition(), to);
    }
  }
}

}  // namespace

FocusManager::FocusManager(engine::Stage& stage, PopUpManager& popUps) : stage_(stage), popUps_(popUps) {
  ring_ = &stage_.addChild(std::make_unique<FocusRing>());
  ringHandle_ = ring_->handle();
  ring_->target = [this] { return ringTarget(); };
  popUps_.onPopUpsChanged = [this](engine::DisplayObject& popUp, bool added) { popUpsChanged(popUp, added); };
}

FocusManager::~FocusManager() {
  popUps_.onPopUpsChanged = nullptr;
  // The stage may already have disposed of its children, the ring with them.
  if (ringHandle_ && stage_.contains(*ring_)) stage_.removeChild(*ring_);
}

Control* FocusManager::focused() const {
  auto* control = dynamic_cast<Control*>(focused_.get());
  return control && control->stage() == &stage_ ? control : nullptr;
}

void FocusManager::focus(Control* control) {
  Control* old = focused();
  focused_ = control ? control->handle() : engine::DisplayObject::Handle{};
  if (old != control) {
    if (old) old->focusLeft();
    if (control) control->focusEntered();
  }
  if (control && focused() == control) scrollIntoView(*control);
  requestFrame();
}

engine::DisplayObject& FocusManager::scope() const {
  if (engine::DisplayObject* modal = popUps_.topmostModal()) return *modal;
  return stage_;
}

std::vector<Control*> FocusManager::focusOrder() const {
  std::vector<Stop> stops;
  engine::DisplayObject& root = scope();
  if (!isShown(root)) return {};
  if (&root == &stage_) {
    collectChildren(root, ring_, stops);
  } else {
    collect(root, ring_, stops);
  }
  return inReadingOrder(std::move(stops));
}

bool FocusManager::settle() {
  engine::DisplayObject* entering = entering_.get();
  entering_ = {};
  if (!entering || popUps_.topmostModal() != entering) return false;
  const Control* now = focused();
  if (now && isInside(*now, *entering)) return false;
  const std::vector<Control*> order = focusOrder();
  if (order.empty()) {
    // Nothing to take the focus yet (a pop-up still being filled): the next key tries
    // again, and the ring leaves the control under the pop-up meanwhile.
    entering_ = entering->handle();
    focus(nullptr);
    return false;
  }
  focus(order.front());
  return true;
}

bool FocusManager::moveFocus(bool forward) {
  keyUsed();
  if (settle()) return true;
  const std::vector<Control*> order = focusOrder();
  if (order.empty()) {
    focus(nullptr);
    return false;
  }
  const auto at = std::find(order.begin(), order.end(), focused());
  Control* next = nullptr;
  if (at == order.end()) {
    next = forward ? order.front() : order.back();
  } else if (forward) {
    next = at + 1 == order.end() ? order.front() : *(at + 1);
  } else {
    next = at == order.begin() ? order.back() : *(at - 1);
  }
  focus(next);
  return true;
}

bool FocusManager::pressKey(NavigationKey key) {
  keyUsed();
  // A key that enters a pop-up only focuses its first control; an arrow key then
  // also moves, a key that acts waits until the user sees where the focus is.
  if (settle() && !isArrowKey(key)) return true;
  Control* control = focused();
  if (!control) return false;
  const bool used = control->handleNavigationKey(key);
  // The part that moved (a list's row) may need its container to scroll.
  if (Control* still = focused(); used && still) scrollIntoView(*still);
  requestFrame();
  return used;
}

bool FocusManager::escape() {
  keyUsed();
  return popUps_.cancelTopmost();
}

void FocusManager::keyUsed() {
  if (!keyboard_) requestFrame();
  keyboard_ = true;
}

void FocusManager::touchBegan(const engine::DisplayObject* target) {
  keyboard_ = false;
  Control* control = focused();
  if (control && !(target && isInside(*target, *control))) focus(nullptr);
  requestFrame();
}

void FocusManager::popUpsChanged(engine::DisplayObject& popUp, bool added) {
  if (added) {
    raiseRing();
    if (popUps_.topmostModal() != &popUp) return;
    Control* opener = focused();
    openers_.push_back({popUp.handle(), opener ? opener->handle() : engine::DisplayObject::Handle{}});
    entering_ = popUp.handle();
    return;
  }
  if (entering_.get() == &popUp) entering_ = {};
  const auto entry = std::find_if(openers_.begin(), openers_.end(),
                                  [&](const Opener& o) { return o.popUp.get() == &popUp; });
  if (entry == openers_.end()) return;
  const engine::DisplayObject::Handle opener = entry->control;
  openers_.erase(entry);
  // The focus left with the pop-up (or was never given inside it): back to the opener.
  const engine::DisplayObject* now = focused_.get();
  if (now && !isInside(*now, popUp)) return;
  auto* control = dynamic_cast<Control*>(opener.get());
  focus(control && control->stage() == &stage_ ? control : nullptr);
}

std::optional<engine::Rect> FocusManager::ringTarget() const {
  if (!keyboard_) return std::nullopt;
  const Control* control = focused();
  if (!control) return std::nullopt;
  const engine::DisplayObject& part = control->focusedPart();
  if (!isShown(part)) return std::nullopt;
  return part.boundsIn(nullptr);
}

std::optional<engine::Rect> FocusManager::ringShownAt() const {
  return ringHandle_ ? ring_->shownAt() : std::nullopt;
}

void FocusManager::raiseRing() {
  if (ringHandle_ && stage_.contains(*ring_)) stage_.setChildIndex(*ring_, stage_.numChildren() - 1);
}

void FocusManager::requestFrame() {
  stage_.setNeedsRender();
}

}  // namespace kit
