#include "kit/Control.h"

#include <algorithm>
#include <utility>

#include "engine/Stage.h"
#include "kit/Kit.h"
#include "kit/Theme.h"

namespace kit {

Control::Control() = default;
Control::~Control() = default;

void Control::setWidth(float w) {
  if (!writeLook(explicitWidth_, w)) return;
  invalidate(INVALIDATE_SIZE);
}

void Control::setHeight(float h) {
  if (!writeLook(explicitHeight_, h)) return;
  invalidate(INVALIDATE_SIZE);
}

void Control::setSize(float w, float h) {
  setWidth(w);
  setHeight(h);
}

void Control::clearExplicitWidth() {
  if (!writeLook(explicitWidth_, std::nullopt)) return;
  invalidate(INVALIDATE_SIZE);
}

void Control::clearExplicitHeight() {
  if (!writeLook(explicitHeight_, std::nullopt)) return;
  invalidate(INVALIDATE_SIZE);
}

// Each side is a look property of its own: code that sets the left padding leaves the
// top one to the theme.
void Control::setPadding(const Padding& p) {
  setPaddingSide(&PaddingLooks::top, p.top);
  setPaddingSide(&PaddingLooks::right, p.right);
  setPaddingSide(&PaddingLooks::bottom, p.bottom);
  setPaddingSide(&PaddingLooks::left, p.left);
}

void Control::setPaddingSide(Look<float> PaddingLooks::*side, float v) {
  if (writeLook(padding_.*side, v)) invalidate(INVALIDATE_LAYOUT);
}

void Control::setPaddingTop(float v) {
  setPaddingSide(&PaddingLooks::top, v);
}
void Control::setPaddingRight(float v) {
  setPaddingSide(&PaddingLooks::right, v);
}
void Control::setPaddingBottom(float v) {
  setPaddingSide(&PaddingLooks::bottom, v);
}
void Control::setPaddingLeft(float v) {
  setPaddingSide(&PaddingLooks::left, v);
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  invalidate(INVALIDATE_STATE);
}

void Control::invalidate(Invalidation what) {
  invalid_ |= what;
  // A child whose size may change makes its holder's layout stale: the holder measures
  // its children. Scrolling and state changes keep the size.
  const unsigned sizeless = INVALIDATE_SCROLL | INVALIDATE_STATE | INVALIDATE_SELECTED;
  for (auto* p = (what & ~sizeless) ? parent() : nullptr; p; p = p->parent()) {
    if (auto* c = dynamic_cast<Control*>(p)) {
      if (!c->isInvalid(INVALIDATE_LAYOUT)) c->invalidate(INVALIDATE_LAYOUT);
      break;
    }
  }
  // A control draws nothing of its own: what changes shows through its parts.
  requestFrame();
}

void Control::validate() {
  if (validating_ || invalid_ == 0) return;
  validating_ = true;
  // Drawing may mark parts stale again (a child that changed size); a few passes settle
  // it within the same frame.
  for (int pass = 0; pass < 3 && invalid_ != 0; ++pass) {
    drawing_ = std::exchange(invalid_, 0u);
    draw();
  }
  drawing_ = 0;
  invalid_ = 0;
  validating_ = false;
}

void Control::draw() {
  // A plain control (a screen) holds parts placed by its owner: it brings them up to
  // date and measures what they span.
  float w = 0, h = 0;
  for (std::size_t i = 0; i < numChildren(); ++i) {
    engine::DisplayObject& child = childAt(i);
    validateIfControl(child);
    const engine::Rect b = child.bounds();
    w = std::max(w, b.right());
    h = std::max(h, b.bottom());
  }
  autoSize(w, h);
}

bool Control::setActualSize(float w, float h) {
  if (w == actualWidth_ && h == actualHeight_) return false;
  actualWidth_ = w;
  actualHeight_ = h;
  for (auto* p = parent(); p; p = p->parent()) {
    if (auto* c = dynamic_cast<Control*>(p)) {
      c->invalidate(INVALIDATE_LAYOUT);
      break;
    }
  }
  requestFrame();
  return true;
}

Kit* Control::kit() const {
  return Kit::of(stage());
}

void Control::render(engine::RenderSupport& support, float parentAlpha) {
  validate();
  engine::DisplayObjectContainer::render(support, parentAlpha);
}

engine::DisplayObject* Control::hitTest(engine::Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (engine::DisplayObject* hit = engine::DisplayObjectContainer::hitTest(local)) return hit;
  if (touchesEmptyArea_ && localBounds().contains(local)) {
    if (clipRect() && !clipRect()->contains(local)) return nullptr;
    return this;
  }
  return nullptr;
}

void Control::ensureInitialized() {
  if (initialized_) return;
  initialized_ = true;
  initialize();
  invalidate(INVALIDATE_ALL);
}

void Control::onAddedToStage() {
  if (Kit* k = kit()) k->theme().apply(*this);
  ensureInitialized();
}

void validateIfControl(engine::DisplayObject& object) {
  if (auto* c = dynamic_cast<Control*>(&object)) c->validate();
}

}  // namespace kit
