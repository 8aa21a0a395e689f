/*
 * Shows a clipped view of a larger content holder and scrolls by moving that one child to the
 * negated offset. A layout pass in draw() measures the items, sizes the control and gives both
 * axes their range; applyScroll() then places the content. Touches, wheel, keys and code change
 * only the axes, and applyScroll() carries the result to the display list. If an axis is still
 * moving when a drag ends, a repeating timer steps both until they rest. Ranges date from the last
 * layout, so scrollTo() and scrollByWheel() validate before they touch an axis.
 */
#include "kit/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"
#include "engine/TouchEvent.h"
#include "kit/AccessibleText.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/VerticalLayout.h"
#include "platform/TimerQueue.h"

namespace kit {

namespace {

class ScrollContent final : public engine::DisplayObjectContainer {};

constexpr std::int64_t FRAME_MS = 16;

}  // namespace

ScrollContainer::ScrollContainer() : layout_(std::make_unique<VerticalLayout>()) {
  // The display list owns the holder as a child; content_ only points at it, so it must not be
  // removed while the container lives.
  content_ = &addChild(std::make_unique<ScrollContent>());
}

ScrollContainer::~ScrollContainer() = default;

std::unique_ptr<engine::DisplayObject> ScrollContainer::removeItem(engine::DisplayObject& item) {
  // Anchors are keyed by address, so a stale entry could be picked up by a later item allocated at
  // the same place. The item itself passes to the caller.
  anchors_.erase(&item);
  auto out = content_->removeChild(item);
  if (out) invalidate(INVALIDATE_LAYOUT);
  return out;
}

void ScrollContainer::setAnchor(engine::DisplayObject& item, AnchorData anchor) {
  anchors_[&item] = anchor;
  invalidate(INVALIDATE_LAYOUT);
}

void ScrollContainer::setLayout(std::unique_ptr<Layout> layout) {
  layout_ = std::move(layout);
  invalidate(INVALIDATE_LAYOUT);
}

void ScrollContainer::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  const bool written = changeLook(background_, [&](engine::DisplayObject*& current) {
    if (current) removeChild(*current);
    // Index 0 keeps the skin behind the content. A null skin just takes the old one away.
    current = skin ? &addChildAt(std::move(skin), 0) : nullptr;
  });
  if (written) invalidate(INVALIDATE_STYLES);
}

void ScrollContainer::setElastic(bool elastic) {
  horizontal_.elastic = vertical_.elastic = elastic;
  invalidate(INVALIDATE_SCROLL);
}

bool ScrollContainer::canScrollVertically() const {
  // On answers true even when the content fits. Auto needs a range from the last layout: content
  // 500 high in a view of 300 leaves 200 to scroll.
  return verticalScrollPolicy == ScrollPolicy::On ||
         (verticalScrollPolicy == ScrollPolicy::Auto && vertical_.maximum() > vertical_.minimum());
}

bool ScrollContainer::canScrollHorizontally() const {
  return horizontalScrollPolicy == ScrollPolicy::On ||
         (horizontalScrollPolicy == ScrollPolicy::Auto && horizontal_.maximum() > horizontal_.minimum());
}

engine::Rect ScrollContainer::viewRect() const {
  return {horizontalScrollPosition(), verticalScrollPosition(), actualWidth(), actualHeight()};
}

void ScrollContainer::scrollTo(float x, float y) {
  // Pending layout changes must reach the axes first, or the target would be clamped to the old
  // range. The timer is cancelled so that earlier momentum can't move the content on from there.
  validate();
  animation_.cancel();
  horizontal_.scrollTo(x);
  vertical_.scrollTo(y);
  applyScroll();
}

bool ScrollContainer::scrollByWheel(float dx, float dy) {
  validate();
  const double beforeX = horizontal_.position(), beforeY = vertical_.position();
  if (canScrollHorizontally()) horizontal_.scrollBy(dx * wheelStep);
  if (canScrollVertically()) vertical_.scrollBy(dy * wheelStep);
  // Positions are compared after clamping, so a wheel turned against an edge reports false. With a
  // wheelStep of 40, two notches ask for 80 pixels.
  if (beforeX == horizontal_.position() && beforeY == vertical_.position()) return false;
  applyScroll();
  return true;
}

engine::Size ScrollContainer::layoutContent(engine::Size view) {
  std::vector<LayoutItem> items;
  items.reserve(content_->numChildren());
  for (std::size_t i = 0; i < content_->numChildren(); ++i) {
    engine::DisplayObject& child = content_->childAt(i);
    // Child controls settle their own size first, since width() and height() are read as the
    // layout's input just below.
    validateIfControl(child);
    auto anchor = anchors_.find(&child);
    items.push_back({child.width(), child.height(), anchor == anchors_.end() ? nullptr : &anchor->second});
  }
  const Padding& pad = padding();
  LayoutBounds bounds;
  // The layout gets a fixed width only if the content can't scroll sideways or the width was set
  // explicitly. A view of 320 with 10 of padding on each side gives it 300.
  if (horizontalScrollPolicy == ScrollPolicy::Off || explicitWidth())
    bounds.width = view.width - pad.horizontal();
  if (verticalScrollPolicy == ScrollPolicy::Off) bounds.height = view.height - pad.vertical();
  engine::Size measured;
  if (layout_) {
    const LayoutResult r = layout_->layout(items, bounds);
    for (std::size_t i = 0; i < r.items.size(); ++i) {
      engine::DisplayObject& child = content_->childAt(i);
      child.setPosition(r.items[i].x + pad.left, r.items[i].y + pad.top);
      // Sizes are written back only where the layout changed them, so the other items keep their
      // own sizing untouched.
      if (r.items[i].width != items[i].width) child.setWidth(r.items[i].width);
      if (r.items[i].height != items[i].height) child.setHeight(r.items[i].height);
    }
    measured = r.content;
  } else {
    for (std::size_t i = 0; i < content_->numChildren(); ++i) {
      // Without a layout the furthest right and bottom edges set the size. With 10 of padding on
      // each side, an item ending at 110 measures 100 and comes out as 120, which keeps the
      // padding beyond it.
      const engine::Rect b = content_->childAt(i).bounds();
      measured.width = std::max(measured.width, b.right() - pad.left);
      measured.height = std::max(measured.height, b.bottom() - pad.top);
    }
  }
  return {measured.width + pad.horizontal(), measured.height + pad.vertical()};
}

void ScrollContainer::draw() {
  // Measure with the explicit size where there is one; the content decides otherwise.
  engine::Size view{explicitWidth().value_or(actualWidth()), explicitHeight().value_or(actualHeight())};
  contentSize_ = layoutContent(view);
  // This may change the actual size, so the view, ranges, background and clip below are all taken
  // after it.
  autoSize(contentSize_.width, contentSize_.height);
  view_ = {actualWidth(), actualHeight()};
  horizontal_.setBounds(0, contentSize_.width - view_.width, view_.width);
  vertical_.setBounds(0, contentSize_.height - view_.height, view_.height);
  if (engine::DisplayObject* background = background_) {
    background->setPosition(0, 0);
    background->setWidth(view_.width);
    background->setHeight(view_.height);
  }
  setClipRect(engine::Rect{0, 0, view_.width, view_.height});
  // Passing true reports the view as changed even at an unmoved offset, because items or the
  // view's size may differ.
  applyScroll(true);
}

void ScrollContainer::applyScroll(bool laidOut) {
  // Content sits on whole pixels while the axis keeps its fraction: going from 10.3 to 10.4 stays
  // at 10 and doesn't count as a move.
  const float x = std::round(static_cast<float>(horizontal_.position()));
  const float y = std::round(static_cast<float>(vertical_.position()));
  const bool moved = content_->x() != -x || content_->y() != -y;
  if (moved) content_->setPosition(-x, -y);
  if (moved || laidOut) viewChanged();
}

void ScrollContainer::onTouch(engine::TouchEvent& event) {
  const engine::Touch& touch = event.touch();
  const engine::Point p = touch.position();
  const auto now = [this] { return kit() ? kit()->timers().clock().monotonicMs() : 0; };
  switch (event.phase()) {
    case engine::TouchPhase::Began:
      // A finger on moving content stops it where it is.
      horizontal_.stop();
      vertical_.stop();
      // stop() clears the velocity, but an axis past its edge still counts as moving, so the timer
      // is kept for the spring-back.
      if (!horizontal_.moving() && !vertical_.moving()) animation_.cancel();
      // The latest finger down is the one followed; moves and releases of other touches are
      // ignored.
      dragTouch_ = touch.id();
      dragging_ = false;
      break;
    case engine::TouchPhase::Moved:
      if (touch.id() != dragTouch_) break;
      if (!dragging_ && !touch.isTap()) {
        const bool v = canScrollVertically(), h = canScrollHorizontally();
        if (!v && !h) break;
        dragging_ = true;
        animation_.cancel();
        // A drag is no press of what lies under the finger: buttons, thumbnails, checks
        // and rows below let go now and none acts on the release.
        event.claim();
        // The drag starts from the previous point so that the drag() calls below count this
        // event's own travel too: from 100 to 92 is 8 pixels.
        const engine::Point s = touch.previousPosition();
        if (h) horizontal_.beginDrag(s.x, now());
        if (v) vertical_.beginDrag(s.y, now());
      }
      if (dragging_) {
        horizontal_.drag(p.x, now());
        vertical_.drag(p.y, now());
        applyScroll();
        event.stopPropagation();
      }
      break;
    case engine::TouchPhase::Ended:
      if (touch.id() != dragTouch_) break;
      dragTouch_ = -1;
      if (dragging_) {
        dragging_ = false;
        horizontal_.endDrag(now());
        vertical_.endDrag(now());
        startAnimation();
        event.stopPropagation();
      }
      break;
  }
}

void ScrollContainer::startAnimation() {
  if (!horizontal_.moving() && !vertical_.moving()) return;
  Kit* k = kit();
  if (!k) return;
  // Starting the clock here keeps the first step from covering the time before the release.
  lastStepMs_ = k->timers().clock().monotonicMs();
  animation_ = k->timers().repeat(FRAME_MS, [this] { animate(); });
}

void ScrollContainer::animate() {
  Kit* k = kit();
  if (!k) {
    animation_.cancel();
    return;
  }
  const std::int64_t now = k->timers().clock().monotonicMs();
  // Steps use the time really elapsed, not FRAME_MS: a tick that comes after 50 ms advances the
  // motion by 50 ms.
  const double dt = static_cast<double>(now - lastStepMs_);
  lastStepMs_ = now;
  stepAnimation(dt);
}

void ScrollContainer::stepAnimation(double dtMs) {
  // Both results are stored before they are tested, so that one axis still moving can't keep the
  // other from being stepped.
  const bool h = horizontal_.step(dtMs);
  const bool v = vertical_.step(dtMs);
  applyScroll();
  if (!h && !v) animation_.cancel();
}

namespace {

bool holdsFocusable(const engine::DisplayObject& object) {
  // A hidden object rules out its whole subtree, so controls inside it don't count.
  if (!object.visible()) return false;
  if (const auto* control = dynamic_cast<const Control*>(&object); control && control->isFocusable())
    return true;
  if (const auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      if (holdsFocusable(container->childAt(i))) return true;
  }
  return false;
}

const Label* firstLabel(const engine::DisplayObject& object) {
  if (const auto* label = dynamic_cast<const Label*>(&object); label && !label->text().empty()) return label;
  if (const auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      if (const Label* found = firstLabel(container->childAt(i))) return found;
  }
  return nullptr;
}

}  // namespace

bool ScrollContainer::isFocusable() const {
  return enabled() && canScrollVertically() && !holdsFocusable(*content_);
}

bool ScrollContainer::handleNavigationKey(NavigationKey key) {
  const float view = actualHeight();
  // A tenth of the view, at least one pixel: a view of 300 gives lines of 30, and Space moves 270,
  // keeping one line in sight.
  const float line = std::max(1.f, std::round(view / 10));
  float y = verticalScrollPosition();
  switch (key) {
    case NavigationKey::Up:
      y -= line;
      break;
    case NavigationKey::Down:
      y += line;
      break;
    case NavigationKey::Space:
      y += std::max(line, view - line);
      break;
    case NavigationKey::Home:
      y = 0;
      break;
    case NavigationKey::End:
      y = maxVerticalScrollPosition();
      break;
    default:
      return false;
  }
  // Clamping comes before the comparison, so a key pressed at the end it points to returns false
  // as unhandled.
  y = std::clamp(y, 0.f, maxVerticalScrollPosition());
  if (y == verticalScrollPosition()) return false;
  scrollTo(horizontalScrollPosition(), y);
  return true;
}

std::string ScrollContainer::accessibleText() const {
  const Label* label = firstLabel(*content_);
  if (!label) return {};
  // Without a line break find() returns npos, and substr() then takes the whole text.
  std::string text = accessibleTextOf(label->text().substr(0, label->text().find('\n')), label->isHtml());
  return text;
}

}  // namespace kit
