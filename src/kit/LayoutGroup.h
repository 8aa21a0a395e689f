#pragma once

#include <map>
#include <memory>

#include "kit/Control.h"
#include "kit/Layout.h"

namespace kit {

// A holder of items placed by a layout, without scrolling. With an anchor layout each
// item is tied by its anchor data; relative anchors name other items by index.
class LayoutGroup : public Control {
 public:
  LayoutGroup();

  template <class T>
  T& addItem(std::unique_ptr<T> item, AnchorData anchor = {}) {
    T& ref = *item;
    addChild(std::move(item));
    anchors_[&ref] = anchor;
    invalidate(INVALIDATE_LAYOUT);
    return ref;
  }
  std::unique_ptr<engine::DisplayObject> removeItem(engine::DisplayObject& item);
  void setAnchor(engine::DisplayObject& item, AnchorData anchor);

  void setLayout(std::unique_ptr<Layout> layout);
  Layout* layout() const { return layout_.get(); }

  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  engine::DisplayObject* backgroundSkin() const { return background_; }

 protected:
  void draw() override;

 private:
  std::unique_ptr<Layout> layout_;
  Look<engine::DisplayObject*> background_{nullptr};
  std::map<const engine::DisplayObject*, AnchorData> anchors_;
};

}  // namespace kit
