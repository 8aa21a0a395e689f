#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/BackgroundSkin.h"
#include "kit/ItemAccess.h"
#include "kit/ItemList.h"
#include "kit/ItemRenderer.h"
#include "kit/Label.h"
#include "kit/RendererPool.h"

namespace kit {

// One group of a grouped list: what its header shows and its items.
struct ListGroup {
  std::any header;
  std::vector<std::any> children;
};

// The kit's grouped-list header renderer: the group's header text over a background,
// inside padding.
class DefaultGroupedListHeaderRenderer : public Control {
 public:
  DefaultGroupedListHeaderRenderer();

  void setData(const std::any* header, std::size_t groupIndex, const ItemAccess& access);
  std::size_t groupIndex() const { return group_; }
  Label& labelControl() const { return *label_; }
  void setLabelFormat(Label::Format format);
  const Label::Format& labelFormat() const { return format_; }
  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  engine::DisplayObject* backgroundSkin() const { return background_->get(); }
  void setHorizontalAlign(HorizontalAlign a);
  HorizontalAlign horizontalAlign() const { return hAlign_; }

 protected:
  void draw() override;

 private:
  Label* label_;
  Look<BackgroundSkin> background_;
  std::size_t group_ = 0;
  Look<HorizontalAlign> hAlign_{HorizontalAlign::Left};
  Look<Label::Format> format_;
};

// Items in groups, each group under a header. Rows have fixed heights (a header's and
// an item's, from the first of each kind unless set), so only the rows in view get
// renderers, recycled as the list scrolls. The last item of each group can bear a
// style of its own.
class GroupedList : public ItemList {
 public:
  using ItemFactory = std::function<std::unique_ptr<DefaultGroupedListItemRenderer>()>;
  enum class RowKind { Header, Item, LastItem };
  struct Location {
    int group = -1;
    int item = -1;
    friend bool operator==(const Location&, const Location&) = default;
  };

  GroupedList();
  ~GroupedList() override;

  const std::vector<ListGroup>& groups() const { return groups_; }
  void setGroups(std::vector<ListGroup> groups);

  Location selectedLocation() const { return selected_; }
  // False (nothing changes) for a location that names no item; {-1, -1} clears.
  bool setSelectedLocation(int group, int item);
  const std::any* selectedItem() const;

  ItemAccess& itemAccess() { return itemAccess_; }

  void setItemRendererFactory(ItemFactory f);
  void setItemRendererStyleNames(std::vector<std::string> names);
  void setLastItemRendererStyleNames(std::vector<std::string> names);
  void setHeaderRendererStyleNames(std::vector<std::string> names);
  void setItemRendererProperties(std::function<void(DefaultGroupedListItemRenderer&)> p);
  void setHeaderRendererProperties(std::function<void(DefaultGroupedListHeaderRenderer&)> p);
  // Fixed row heights; none measures the first renderer of the kind.
  void setItemHeight(std::optional<float> h);
  void setHeaderHeight(std::optional<float> h);

  void scrollToLocation(int group, int item);

  // One Tab stop: the arrow keys move between items (over the headers), Home and End
  // go to the first and last, Enter and Space pick the item as a tap would. The focus
  // starts on the selected item, else the first.
  bool isFocusable() const override;
  bool handleNavigationKey(NavigationKey key) override;
  const engine::DisplayObject& focusedPart() const override;
  std::string focusedPartName() const override;
  void focusEntered() override;
  Location focusedLocation() const;

  std::size_t rowCount() const { return rows_.size(); }
  std::size_t renderersBuilt() const;
  std::size_t activeRenderers() const;
  DefaultGroupedListItemRenderer* itemRendererFor(int group, int item) const;
  DefaultGroupedListHeaderRenderer* headerRendererFor(int group) const;

 protected:
  engine::Size layoutContent(engine::Size view) override;
  void viewChanged() override;

 private:
  struct Row {
    RowKind kind;
    std::size_t group;
    std::size_t item;
    float top;
    float height;
  };
  void rebuildRows();
  void rebuildRenderers();
  void measureRowHeights();
  void bindItem(DefaultGroupedListItemRenderer& r, std::size_t row);
  DefaultGroupedListItemRenderer* createItem(RowKind kind);
  std::size_t rowOf(int group, int item) const;
  DefaultGroupedListItemRenderer* itemRendererAtRow(std::size_t row) const;
  void moveFocusToRow(std::size_t row);

  std::vector<ListGroup> groups_;
  std::vector<Row> rows_;
  Location selected_;
  ItemAccess itemAccess_;
  ItemAccess headerAccess_;
  ItemFactory itemFactory_;
  std::vector<std::string> itemNames_, lastNames_, headerNames_;
  std::function<void(DefaultGroupedListItemRenderer&)> itemProperties_;
  std::function<void(DefaultGroupedListHeaderRenderer&)> headerProperties_;
  std::optional<float> itemHeight_, headerHeight_;
  float measuredItemHeight_ = 0, measuredHeaderHeight_ = 0;
  bool heightsKnown_ = false;
  std::size_t focusRow_ = SIZE_MAX;  // a row of an item, or none
  RendererPool<DefaultGroupedListHeaderRenderer> headers_;
  RendererPool<DefaultGroupedListItemRenderer> items_;
  RendererPool<DefaultGroupedListItemRenderer> lastItems_;
};

}  // namespace kit
