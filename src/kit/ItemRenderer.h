#pragma once

#include <any>
#include <cstddef>

#include "kit/Button.h"
#include "kit/ItemAccess.h"

namespace kit {

class ImageLoader;

// A button that shows one list item: its label and, where the item has one, its icon
// source in an image view. Lists recycle renderers, so one shows many items in turn.
class ItemRenderer : public Button {
 public:
  const std::any* data() const { return data_; }
  std::size_t index() const { return index_; }
  // Binds the renderer to an item (null: none) read through `access`.
  void setData(const std::any* item, std::size_t index, const ItemAccess& access);

  // The scale the icon source is shown at (its texture pixels per stage pixel).
  float iconTextureScale() const { return iconTextureScale_; }
  void setIconTextureScale(float scale);
  // Whether the item's label is shown; a picture-only cell hides it.
  void setHasLabel(bool has);
  ImageLoader* iconLoader() const { return iconLoader_; }

  // A row is reached through its list, which is the one Tab stop.
  bool isFocusable() const override { return false; }
  // Told when a tap selects this renderer's item.
  std::function<void(ItemRenderer&)> onSelect;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::ListItem;
  }
  void trigger() override;

 private:
  const std::any* data_ = nullptr;
  std::size_t index_ = 0;
  float iconTextureScale_ = 1;
  bool hasLabel_ = true;
  ImageLoader* iconLoader_ = nullptr;
};

// The kit's list item renderer (the kind a theme styles for lists).
class DefaultListItemRenderer : public ItemRenderer {
 public:
  DefaultListItemRenderer();
};

// The kit's grouped-list item renderer.
class DefaultGroupedListItemRenderer : public ItemRenderer {
 public:
  DefaultGroupedListItemRenderer();
};

}  // namespace kit
