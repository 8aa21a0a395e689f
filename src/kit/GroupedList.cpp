/*
 * Shows groups of items as one vertical run of rows, with renderers only for the rows in view.
 * setGroups flattens the data into rows_, layoutContent gives the rows their tops and heights, and
 * viewChanged picks the visible ones and lets three pools (headers, items, last items) bind and
 * reuse renderers for them. Row indices tie it together: the pools, the selection callback and the
 * keyboard focus in focusRow_ all refer to positions in rows_. Changes that may alter row heights
 * clear heightsKnown_, and viewChanged does nothing until the next layout has measured again.
 */
#include "kit/GroupedList.h"

#include <algorithm>
#include <cmath>

#include "kit/Notify.h"

namespace kit {

DefaultGroupedListHeaderRenderer::DefaultGroupedListHeaderRenderer() {
  label_ = &addChild(std::make_unique<Label>());
  label_->setTouchable(false);
}

void DefaultGroupedListHeaderRenderer::setData(const std::any* header, std::size_t groupIndex,
                                               const ItemAccess& access) {
  group_ = groupIndex;
  label_->setText(header ? access.labelOf(*header) : std::string());
  invalidate(INVALIDATE_DATA);
}

void DefaultGroupedListHeaderRenderer::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  if (!changeLook(background_, [&](BackgroundSkin& b) { b.set(*this, std::move(skin)); })) return;
  invalidate(INVALIDATE_STYLES);
}

void DefaultGroupedListHeaderRenderer::setLabelFormat(Label::Format format) {
  if (!writeLook(format_, std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

void DefaultGroupedListHeaderRenderer::setHorizontalAlign(HorizontalAlign a) {
  if (!writeLook(hAlign_, a)) return;
  invalidate(INVALIDATE_LAYOUT);
}

// The label is validated before its size is read, and the skin is fitted only after autoSize has
// settled the final size. The larger of the skin's natural size and the padded label counts: a
// label 20 high with padding 5 above and below outweighs a skin 24 high, giving 30.
void DefaultGroupedListHeaderRenderer::draw() {
  if (format_) label_->setTextFormat(format_);
  label_->validate();
  const Padding& pad = padding();
  const engine::Size natural = background_->naturalSize();
  autoSize(std::max(natural.width, label_->actualWidth() + pad.horizontal()),
           std::max(natural.height, label_->actualHeight() + pad.vertical()));
  background_->fit(actualWidth(), actualHeight());
  label_->setPosition(
      pad.left + std::round(alignOffset(actualWidth() - pad.horizontal(), label_->actualWidth(), hAlign_)),
      pad.top + std::round((actualHeight() - pad.vertical() - label_->actualHeight()) / 2));
}

// Each pool gets three callbacks: make a renderer, bind it to a row, and hide it when it is not
// needed. The row passed to the binder is an index into rows_, not into a group.
GroupedList::GroupedList()
    : headers_(
          [this] {
            auto made = std::make_unique<DefaultGroupedListHeaderRenderer>();
            for (const std::string& n : headerNames_) made->addStyleName(n);
            auto& r = content().addChild(std::move(made));
            if (headerProperties_) headerProperties_(r);
            return &r;
          },
          [this](DefaultGroupedListHeaderRenderer& r, std::size_t row) {
            r.setData(&groups_[rows_[row].group].header, rows_[row].group, headerAccess_);
            r.setVisible(true);
          },
          [](DefaultGroupedListHeaderRenderer& r) { r.setVisible(false); }),
      items_([this] { return createItem(RowKind::Item); },
             [this](DefaultGroupedListItemRenderer& r, std::size_t row) { bindItem(r, row); },
             [](DefaultGroupedListItemRenderer& r) { r.setVisible(false); }),
      lastItems_([this] { return createItem(RowKind::LastItem); },
                 [this](DefaultGroupedListItemRenderer& r, std::size_t row) { bindItem(r, row); },
                 [](DefaultGroupedListItemRenderer& r) { r.setVisible(false); }) {
  // viewChanged positions and sizes the rows itself, so no layout object takes part.
  setLayout(nullptr);
}

GroupedList::~GroupedList() = default;

// Makes a renderer for one of the two item pools. A missing factory, or one that returns null,
// falls back to the default renderer, and last items use the ordinary item style names when they
// have none of their own.
DefaultGroupedListItemRenderer* GroupedList::createItem(RowKind kind) {
  std::unique_ptr<DefaultGroupedListItemRenderer> made = itemFactory_ ? itemFactory_() : nullptr;
  if (!made) made = std::make_unique<DefaultGroupedListItemRenderer>();
  const auto& names = kind == RowKind::LastItem && !lastNames_.empty() ? lastNames_ : itemNames_;
  for (const std::string& n : names) made->addStyleName(n);
  // The row is looked up when the item is picked, not captured here, because a pooled renderer
  // serves different rows over time. The bounds check covers an index that no longer fits rows_.
  made->onSelect = [this](ItemRenderer& r) {
    if (!isSelectable || r.index() >= rows_.size()) return;
    const Row& row = rows_[r.index()];
    setSelectedLocation(static_cast<int>(row.group), static_cast<int>(row.item));
  };
  auto& r = content().addChild(std::move(made));
  if (itemProperties_) itemProperties_(r);
  return &r;
}

// Sets the selected state on every bind, since a reused renderer may still carry that of its
// former row. The renderer receives a pointer into groups_, so it must be bound again when the
// groups are replaced.
void GroupedList::bindItem(DefaultGroupedListItemRenderer& r, std::size_t row) {
  const Row& at = rows_[row];
  r.setData(&groups_[at.group].children[at.item], row, itemAccess_);
  r.setSelected(selected_ == Location{static_cast<int>(at.group), static_cast<int>(at.item)});
  r.setVisible(true);
}

// Replaces all data and drops both the selection and the focused row, as their indices meant
// places in the old groups. The pools are invalidated because their renderers were bound to the
// old items. onChange is called only if something had been selected.
void GroupedList::setGroups(std::vector<ListGroup> groups) {
  groups_ = std::move(groups);
  focusRow_ = SIZE_MAX;
  const bool hadSelection = selected_.group >= 0;
  selected_ = {};
  headers_.invalidate();
  items_.invalidate();
  lastItems_.invalidate();
  rebuildRows();
  invalidate(INVALIDATE_DATA);
  if (hadSelection && onChange) onChange();
}

// Groups of two and one children become Header, Item, LastItem, Header, LastItem: an only child
// counts as a last item, and an empty group leaves just its header. Tops and heights stay zero
// until measureRowHeights fills them in.
void GroupedList::rebuildRows() {
  rows_.clear();
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    rows_.push_back({RowKind::Header, g, 0, 0, 0});
    const std::size_t n = groups_[g].children.size();
    for (std::size_t i = 0; i < n; ++i)
      rows_.push_back({i + 1 == n ? RowKind::LastItem : RowKind::Item, g, i, 0, 0});
  }
  heightsKnown_ = false;
}

// Finds a row by a linear search; a negative item means the group's header. When nothing matches,
// including for a negative group, the result is rows_.size(), which callers must test before
// indexing.
std::size_t GroupedList::rowOf(int group, int item) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    if (row.group == static_cast<std::size_t>(group) &&
        (item < 0 ? row.kind == RowKind::Header
                  : row.kind != RowKind::Header && row.item == static_cast<std::size_t>(item)))
      return r;
  }
  return rows_.size();
}

// Only the pair -1, -1 clears the selection; any other location outside the data is refused and
// changes nothing. Selecting the current location again succeeds without a notification.
bool GroupedList::setSelectedLocation(int group, int item) {
  const Location next{group, item};
  if (group == -1 && item == -1) {
    // clearing
  } else if (group < 0 || static_cast<std::size_t>(group) >= groups_.size() || item < 0 ||
             static_cast<std::size_t>(item) >= groups_[static_cast<std::size_t>(group)].children.size()) {
    return false;
  }
  if (next == selected_) return true;
  selected_ = next;
  // Only renderers now in use need updating here; bindItem sets the state of the others when their
  // rows come into view.
  for (auto* pool : {&items_, &lastItems_}) {
    for (auto& [row, r] : pool->active()) {
      const Row& at = rows_[row];
      r->setSelected(selected_ == Location{static_cast<int>(at.group), static_cast<int>(at.item)});
    }
  }
  notify(onChange);
  return true;
}

// The pointer leads into groups_, so it does not outlive the next setGroups.
const std::any* GroupedList::selectedItem() const {
  if (selected_.group < 0) return nullptr;
  return &groups_[static_cast<std::size_t>(selected_.group)]
              .children[static_cast<std::size_t>(selected_.item)];
}

void GroupedList::setItemRendererFactory(ItemFactory f) {
  itemFactory_ = std::move(f);
  rebuildRenderers();
}
void GroupedList::setItemRendererStyleNames(std::vector<std::string> names) {
  itemNames_ = std::move(names);
  rebuildRenderers();
}
void GroupedList::setLastItemRendererStyleNames(std::vector<std::string> names) {
  lastNames_ = std::move(names);
  rebuildRenderers();
}
void GroupedList::setHeaderRendererStyleNames(std::vector<std::string> names) {
  headerNames_ = std::move(names);
  rebuildRenderers();
}
void GroupedList::setItemRendererProperties(std::function<void(DefaultGroupedListItemRenderer&)> p) {
  itemProperties_ = std::move(p);
  rebuildRenderers();
}
void GroupedList::setHeaderRendererProperties(std::function<void(DefaultGroupedListHeaderRenderer&)> p) {
  headerProperties_ = std::move(p);
  rebuildRenderers();
}
void GroupedList::setItemHeight(std::optional<float> h) {
  itemHeight_ = h;
  heightsKnown_ = false;
  invalidate(INVALIDATE_LAYOUT);
}
void GroupedList::setHeaderHeight(std::optional<float> h) {
  headerHeight_ = h;
  heightsKnown_ = false;
  invalidate(INVALIDATE_LAYOUT);
}

// Factories, style names and property callbacks are applied only when a renderer is made, so a
// change to them discards the existing renderers. Heights are measured again because the new ones
// may differ in size.
void GroupedList::rebuildRenderers() {
  for (auto* r : headers_.releaseAll()) content().removeChild(*r);
  for (auto* r : items_.releaseAll()) content().removeChild(*r);
  for (auto* r : lastItems_.releaseAll()) content().removeChild(*r);
  heightsKnown_ = false;
  invalidate(INVALIDATE_STYLES);
}

std::size_t GroupedList::renderersBuilt() const {
  return headers_.built() + items_.built() + lastItems_.built();
}

std::size_t GroupedList::activeRenderers() const {
  return headers_.active().size() + items_.active().size() + lastItems_.active().size();
}

// An item's row lies in one of two pools depending on whether it ends its group, so both are
// asked. The result is null when neither has a renderer for it.
DefaultGroupedListItemRenderer* GroupedList::itemRendererFor(int group, int item) const {
  const std::size_t row = rowOf(group, item);
  if (row >= rows_.size()) return nullptr;
  if (auto* r = items_.rendererFor(row)) return r;
  return lastItems_.rendererFor(row);
}

DefaultGroupedListHeaderRenderer* GroupedList::headerRendererFor(int group) const {
  const std::size_t row = rowOf(group, -1);
  return row < rows_.size() ? headers_.rendererFor(row) : nullptr;
}

void GroupedList::measureRowHeights() {
  // The first row of each kind tells every such row's height, unless one is set.
  const auto firstOf = [&](RowKind kind) {
    // A search for an item also accepts a last item, because groups with a single child have no
    // other kind. Both kinds therefore share one measured height.
    for (std::size_t r = 0; r < rows_.size(); ++r)
      if (rows_[r].kind == kind || (kind == RowKind::Item && rows_[r].kind == RowKind::LastItem)) return r;
    return rows_.size();
  };
  measuredHeaderHeight_ = headerHeight_.value_or(0);
  measuredItemHeight_ = itemHeight_.value_or(0);
  if (!headerHeight_) {
    if (const std::size_t r = firstOf(RowKind::Header); r < rows_.size()) {
      // The pool is made to show just this row so that there is a bound renderer to measure;
      // viewChanged later replaces the set with the rows in view.
      headers_.showIndices({r});
      auto* h = headers_.rendererFor(r);
      h->validate();
      measuredHeaderHeight_ = h->actualHeight();
    }
  }
  if (!itemHeight_) {
    if (const std::size_t r = firstOf(RowKind::Item); r < rows_.size()) {
      auto& pool = rows_[r].kind == RowKind::LastItem ? lastItems_ : items_;
      pool.showIndices({r});
      auto* it = pool.rendererFor(r);
      it->validate();
      measuredItemHeight_ = it->actualHeight();
    }
  }
  // With headers 30 high and items 20, groups of two and one children get the tops 0, 30, 50, 70
  // and 100, and the rows end at 120.
  float top = 0;
  for (Row& row : rows_) {
    row.top = top;
    row.height = row.kind == RowKind::Header ? measuredHeaderHeight_ : measuredItemHeight_;
    top += row.height;
  }
  heightsKnown_ = true;
}

// The content is as wide as the view, and its height is the end of the last row plus the vertical
// padding. An empty list is just the padding.
engine::Size GroupedList::layoutContent(engine::Size view) {
  if (!heightsKnown_) measureRowHeights();
  const Padding& pad = padding();
  const float total = rows_.empty() ? 0 : rows_.back().top + rows_.back().height;
  return {view.width, total + pad.vertical()};
}

void GroupedList::viewChanged() {
  if (!heightsKnown_) return;
  const Padding& pad = padding();
  // Row tops count from zero below the top padding, so the scroll position is brought into the
  // same terms.
  const float viewTop = verticalScrollPosition() - pad.top;
  const float viewBottom = viewTop + actualHeight();
  // Rows are in order of their tops: the first in view is the first ending below the top.
  auto first = std::partition_point(rows_.begin(), rows_.end(),
                                    [&](const Row& r) { return r.top + r.height <= viewTop; });
  std::vector<std::size_t> headerRows, itemRows, lastRows;
  // With those rows, no padding, a scroll position of 50 and a view 40 high, row 1 ends at 50 and
  // is out, rows 2 and 3 are shown, and row 4 at 100 lies past the bottom at 90.
  for (auto it = first; it != rows_.end() && it->top < viewBottom; ++it) {
    const auto index = static_cast<std::size_t>(it - rows_.begin());
    (it->kind == RowKind::Header ? headerRows
     : it->kind == RowKind::Item ? itemRows
                                 : lastRows)
        .push_back(index);
  }
  headers_.showIndices(headerRows);
  items_.showIndices(itemRows);
  lastItems_.showIndices(lastRows);
  const float width = std::max(0.f, actualWidth() - pad.horizontal());
  const auto place = [&](auto& pool) {
    for (auto& [row, r] : pool.active()) {
      r->setPosition(pad.left, rows_[row].top + pad.top);
      r->setSize(width, rows_[row].height);
    }
  };
  place(headers_);
  place(items_);
  place(lastItems_);
}

void GroupedList::scrollToLocation(int group, int item) {
  // Validating first lets a pending layout give the rows their current tops before one is read.
  validate();
  const std::size_t row = rowOf(group, item);
  if (row >= rows_.size()) return;
  scrollTo(horizontalScrollPosition(), rows_[row].top + padding().top);
}

DefaultGroupedListItemRenderer* GroupedList::itemRendererAtRow(std::size_t row) const {
  if (auto* r = items_.rendererFor(row)) return r;
  return lastItems_.rendererFor(row);
}

// Headers cannot take the focus, so a list holding only empty groups is skipped by Tab.
bool GroupedList::isFocusable() const {
  if (!enabled()) return false;
  return std::any_of(groups_.begin(), groups_.end(), [](const ListGroup& g) { return !g.children.empty(); });
}

GroupedList::Location GroupedList::focusedLocation() const {
  if (focusRow_ >= rows_.size()) return {};
  const Row& row = rows_[focusRow_];
  return {static_cast<int>(row.group), static_cast<int>(row.item)};
}

// Picks the row to start on: the selected item, else the row focused last time, else the first
// item. The loop stops as soon as one is found, and with no items nothing is focused.
void GroupedList::focusEntered() {
  validate();
  std::size_t row = selected_.item >= 0 ? rowOf(selected_.group, selected_.item) : rows_.size();
  if (row >= rows_.size() && focusRow_ < rows_.size()) row = focusRow_;
  for (std::size_t r = 0; row >= rows_.size() && r < rows_.size(); ++r)
    if (rows_[r].kind != RowKind::Header) row = r;
  if (row < rows_.size()) moveFocusToRow(row);
}

// The caller must pass a valid row. With a view 40 high at position 0, a row from 100 to 120
// scrolls the list to 80, while a row already in full view leaves it where it is.
void GroupedList::moveFocusToRow(std::size_t row) {
  focusRow_ = row;
  // The row shows whole: scrolled to the nearest edge of the view.
  const float top = rows_[row].top + padding().top;
  const float bottom = top + rows_[row].height;
  float y = verticalScrollPosition();
  if (top < y) {
    y = top;
  } else if (bottom > y + actualHeight()) {
    y = bottom - actualHeight();
  }
  scrollTo(horizontalScrollPosition(), std::clamp(y, 0.f, maxVerticalScrollPosition()));
  // Brings the row's renderer into being now, so that focusedPart and itemRendererAtRow can find
  // it straight away.
  validate();
}

// Arrows, Home and End move only the focus, not the selection. A key that finds no further item
// returns false and leaves the focus where it was.
bool GroupedList::handleNavigationKey(NavigationKey key) {
  validate();
  if (focusRow_ >= rows_.size()) focusEntered();
  if (focusRow_ >= rows_.size()) return false;
  const auto isItem = [&](std::size_t r) { return rows_[r].kind != RowKind::Header; };
  // Walks over headers to the next item: down from row 2 in Header, Item, LastItem, Header,
  // LastItem lands on row 4. Reaching either end without an item gives rows_.size(), meaning no
  // move.
  const auto step = [&](std::size_t from, bool forward) {
    std::size_t r = from;
    while (forward ? r + 1 < rows_.size() : r > 0) {
      r = forward ? r + 1 : r - 1;
      if (isItem(r)) return r;
    }
    return rows_.size();
  };
  std::size_t to = rows_.size();
  switch (key) {
    case NavigationKey::Up:
    case NavigationKey::Left:
      to = step(focusRow_, false);
      break;
    case NavigationKey::Down:
    case NavigationKey::Right:
      to = step(focusRow_, true);
      break;
    case NavigationKey::Home:
      to = isItem(0) ? 0 : step(0, true);
      break;
    case NavigationKey::End:
      to = isItem(rows_.size() - 1) ? rows_.size() - 1 : step(rows_.size() - 1, false);
      break;
    case NavigationKey::Enter:
    case NavigationKey::Space: {
      // The focused row may have been scrolled away and have no renderer, so it is brought back
      // into view before its button is used.
      moveFocusToRow(focusRow_);
      // The item's own button picks it, as a tap on it would.
      DefaultGroupedListItemRenderer* r = itemRendererAtRow(focusRow_);
      return r && r->Button::handleNavigationKey(NavigationKey::Enter);
    }
  }
  if (to >= rows_.size()) return false;
  moveFocusToRow(to);
  return true;
}

// FocusManager puts the ring round this part and scrolls outer containers to it. While the focused
// row has no renderer, the whole list stands in for it.
const engine::DisplayObject& GroupedList::focusedPart() const {
  if (focusRow_ < rows_.size()) {
    if (const DefaultGroupedListItemRenderer* r = itemRendererAtRow(focusRow_)) return *r;
  }
  return *this;
}

std::string GroupedList::focusedPartName() const {
  if (focusRow_ < rows_.size()) {
    if (const DefaultGroupedListItemRenderer* r = itemRendererAtRow(focusRow_)) return r->accessibleName();
  }
  return accessibleName();
}

}  // namespace kit
