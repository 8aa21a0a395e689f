#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ItemAccess.h"
#include "kit/ItemList.h"
#include "kit/ItemRenderer.h"
#include "kit/ListSelection.h"
#include "kit/RendererPool.h"

namespace kit {

// A scrolling list of items shown by item renderers. With a virtual layout (the
// default: a virtual vertical layout that stretches rows) every row has the size of the
// first, and only the rows in view have renderers, recycled as the list scrolls, so a
// list of thousands builds about a screenful. A tap on a row selects its item.
class List : public ItemList {
 public:
  using RendererFactory = std::function<std::unique_ptr<DefaultListItemRenderer>()>;

  List();
  ~List() override;

  const std::vector<std::any>& items() const { return items_; }
  void setItems(std::vector<std::any> items);

  int selectedIndex() const { return selection_.selectedIndex(); }
  // Out-of-range indices are refused (false).
  bool setSelectedIndex(int index);
  const std::any* selectedItem() const;
  // Told of every tap on a row, also on the row already selected.
  std::function<void(std::size_t index)> onItemTriggered;

  ItemAccess& itemAccess() { return access_; }
  const ItemAccess& itemAccess() const { return access_; }
  void setLabelField(std::string field);
  void setLabelFunction(std::function<std::string(const std::any&)> f);
  void setIconSourceFunction(std::function<const engine::Texture*(const std::any&)> f);

  // What builds a renderer, the style names each one bears, and what is set on each
  // one after the theme styled it. Changing any of them rebuilds the renderers.
  void setItemRendererFactory(RendererFactory factory);
  void setItemRendererStyleNames(std::vector<std::string> names);
  void setItemRendererProperties(std::function<void(DefaultListItemRenderer&)> properties);
  const std::vector<std::string>& itemRendererStyleNames() const { return rendererNames_; }

  // What a row is called for assistive technology and the focus report; none names
  // it by its label.
  void setItemNameFunction(std::function<std::string(const std::any&)> f);
  std::string itemName(std::size_t index) const;

  // One Tab stop: the arrow keys move between rows (up and down by a whole row of a
  // grid), Home and End go to the first and last, Enter and Space pick the row as a
  // tap would. The focus starts on the selected row, else the first.
  bool isFocusable() const override { return enabled() && !items_.empty(); }
  bool handleNavigationKey(NavigationKey key) override;
  const engine::DisplayObject& focusedPart() const override;
  std::string focusedPartName() const override;
  void focusEntered() override;
  int focusedIndex() const { return focusIndex_; }

  // Scrolls so that the item's row is in view (at the top, or as far as it goes).
  void scrollToIndex(std::size_t index);

  // Renderers built so far and those showing items now.
  std::size_t renderersBuilt() const { return pool_.built(); }
  std::size_t activeRenderers() const { return pool_.active().size(); }
  DefaultListItemRenderer* rendererFor(std::size_t index) const { return pool_.rendererFor(index); }
  // The size every row takes in a virtual layout, from the first item's renderer.
  engine::Size typicalItemSize() const { return typical_; }

 protected:
  engine::Size layoutContent(engine::Size view) override;
  void viewChanged() override;

 private:
  DefaultListItemRenderer* createRenderer();
  void bindRenderer(DefaultListItemRenderer& r, std::size_t index);
  void rebuildRenderers();
  engine::Rect itemBounds(std::size_t index) const;
  std::size_t columns() const;
  void moveFocusTo(std::size_t index);
  LayoutBounds virtualBounds() const;

  std::vector<std::any> items_;
  ListSelection selection_;
  ItemAccess access_;
  RendererFactory factory_;
  std::vector<std::string> rendererNames_;
  std::function<void(DefaultListItemRenderer&)> properties_;
  RendererPool<DefaultListItemRenderer> pool_;
  std::vector<std::unique_ptr<DefaultListItemRenderer>> retired_;
  engine::Size typical_;
  bool typicalKnown_ = false;
  engine::Size view_;
  std::function<std::string(const std::any&)> itemName_;
  int focusIndex_ = -1;
};

}  // namespace kit
