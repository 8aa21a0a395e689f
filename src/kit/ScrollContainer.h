#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "kit/Control.h"
#include "kit/Layout.h"
#include "kit/ScrollAxis.h"
#include "platform/Timer.h"

namespace engine {
class TouchEvent;
}

namespace kit {

enum class ScrollPolicy { Auto, On, Off };

// A clipped view onto content larger than itself: items placed by a layout, scrolled by
// dragging (with momentum and, unless turned off, elastic edges), by the mouse wheel or
// by code. Padding is kept around the content inside the scrolled area.
class ScrollContainer : public Control {
 public:
  ScrollContainer();
  ~ScrollContainer() override;

  // Items go into the scrolled content, placed by the layout (by default stacked); with
  // an anchor layout each is tied by its anchor data (relative anchors name items by
  // index).
  template <class T>
  T& addItem(std::unique_ptr<T> item, AnchorData anchor = {}) {
    T& ref = *item;
    content_->addChild(std::move(item));
    anchors_[&ref] = anchor;
    invalidate(INVALIDATE_LAYOUT);
    return ref;
  }
  std::unique_ptr<engine::DisplayObject> removeItem(engine::DisplayObject& item);
  void setAnchor(engine::DisplayObject& item, AnchorData anchor);
  std::size_t numItems() const { return content_->numChildren(); }
  engine::DisplayObject& itemAt(std::size_t i) const { return content_->childAt(i); }

  // Null keeps items where they are put.
  void setLayout(std::unique_ptr<Layout> layout);
  Layout* layout() const { return layout_.get(); }

  // A background drawn under the content, sized to the whole container.
  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  engine::DisplayObject* backgroundSkin() const { return background_; }

  ScrollPolicy horizontalScrollPolicy = ScrollPolicy::Auto;
  ScrollPolicy verticalScrollPolicy = ScrollPolicy::Auto;
  void setElastic(bool elastic);
  bool elastic() const { return vertical_.elastic; }
  // Pixels a wheel notch scrolls.
  float wheelStep = 40;

  float horizontalScrollPosition() const { return static_cast<float>(horizontal_.position()); }
  float verticalScrollPosition() const { return static_cast<float>(vertical_.position()); }
  float maxHorizontalScrollPosition() const { return static_cast<float>(horizontal_.maximum()); }
  float maxVerticalScrollPosition() const { return static_cast<float>(vertical_.maximum()); }
  void scrollTo(float x, float y);
  void setVerticalScrollPosition(float y) { scrollTo(horizontalScrollPosition(), y); }
  // Wheel notches (positive scrolls forward); false when nothing could scroll.
  bool scrollByWheel(float dx, float dy);
  bool isScrolling() const { return vertical_.dragging() || horizontal_.dragging() || animation_.active(); }
  // Runs momentum for dtMs right away (the animation timer calls it with real steps).
  void stepAnimation(double dtMs);

  // The scrolled content's full size, padding included, at the last validation.
  engine::Size contentSize() const { return contentSize_; }
  // The visible area in content coordinates.
  engine::Rect viewRect() const;

  void onTouch(engine::TouchEvent& event) override;

  // A scrolling area with nothing inside that Tab stops on (a long text) is a Tab stop
  // itself: the up and down arrows scroll a line, Space a page, Home and End to the
  // ends. One with controls inside scrolls as Tab reaches them.
  bool isFocusable() const override;
  bool handleNavigationKey(NavigationKey key) override;

 protected:
  // The first line of text inside.
  std::string accessibleText() const override;
  void draw() override;
  // Places the content for a view of this size and returns the content's size; the
  // default lays out the items with the layout.
  virtual engine::Size layoutContent(engine::Size view);
  // After every layout and whenever the scroll position moves: a virtual list brings
  // the items now in view.
  virtual void viewChanged() {}
  engine::DisplayObjectContainer& content() const { return *content_; }
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;

 private:
  // Moves the content to the scroll position; `laidOut` tells the view changed anyway.
  void applyScroll(bool laidOut = false);
  void startAnimation();
  void animate();

  std::unique_ptr<Layout> layout_;
  std::map<const engine::DisplayObject*, AnchorData> anchors_;
  engine::DisplayObjectContainer* content_;
  Look<engine::DisplayObject*> background_{nullptr};
  ScrollAxis horizontal_;
  ScrollAxis vertical_;
  engine::Size contentSize_;
  engine::Size view_;
  bool dragging_ = false;
  std::int64_t dragTouch_ = -1;
  platform::Timer animation_;
  std::int64_t lastStepMs_ = 0;
};

}  // namespace kit
