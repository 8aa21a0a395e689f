/*
 * Shows a vector of items through pooled renderers and handles their selection, scrolling and
 * keyboard focus. Setters store data or ways of building rows and mark the list stale. For a
 * virtual layout, layoutContent measures the first row, and viewChanged then uses that size to
 * choose and place the rows in view; other layouts give every item a renderer. Selection and focus
 * are kept as item indices, since a renderer may pass from one item to another.
 */
#include "kit/List.h"

#include <algorithm>

#include "kit/Notify.h"
#include "kit/VerticalLayout.h"

namespace kit {

// The pool gets three callbacks: build a renderer, bind it to an item, and put it aside. Putting
// aside only hides it; it stays a child of the content, and bindRenderer shows it again.
List::List()
    : pool_([this] { return createRenderer(); },
            [this](DefaultListItemRenderer& r, std::size_t i) { bindRenderer(r, i); },
            [](DefaultListItemRenderer& r) { r.setVisible(false); }) {
  auto layout = std::make_unique<VerticalLayout>();
  layout->useVirtualLayout = true;
  layout->horizontalAlign = HorizontalAlign::Justify;
  setLayout(std::move(layout));
  factory_ = [] { return std::make_unique<DefaultListItemRenderer>(); };
  // The active rows are marked before the listener is told, so it finds them up to date, and
  // nothing here is touched after it has run.
  selection_.onChange = [this] {
    for (auto& [i, r] : pool_.active()) r->setSelected(static_cast<int>(i) == selection_.selectedIndex());
    notify(onChange);
  };
}

List::~List() {
  // Members declared after selection_, the pool among them, are destroyed before it, so the
  // callback that reaches them is unhooked first.
  selection_.onChange = nullptr;
}

void List::setItems(std::vector<std::any> items) {
  // The selection is cleared before the items are replaced, so that an old index is not read
  // against the new vector, which may be shorter.
  selection_.select(ListSelection::NONE);
  focusIndex_ = -1;
  items_ = std::move(items);
  selection_.setCount(items_.size());
  typicalKnown_ = false;
  pool_.invalidate();
  invalidate(INVALIDATE_DATA);
}

bool List::setSelectedIndex(int index) {
  return selection_.select(index);
}

// The pointer leads into items_ and holds only until setItems replaces them.
const std::any* List::selectedItem() const {
  const int i = selection_.selectedIndex();
  return i >= 0 ? &items_[static_cast<std::size_t>(i)] : nullptr;
}

void List::setLabelField(std::string field) {
  access_.labelField = std::move(field);
  pool_.invalidate();
  invalidate(INVALIDATE_DATA);
}

void List::setLabelFunction(std::function<std::string(const std::any&)> f) {
  access_.labelFunction = std::move(f);
  pool_.invalidate();
  invalidate(INVALIDATE_DATA);
}

void List::setIconSourceFunction(std::function<const engine::Texture*(const std::any&)> f) {
  access_.iconSourceFunction = std::move(f);
  pool_.invalidate();
  invalidate(INVALIDATE_DATA);
}

void List::setItemRendererFactory(RendererFactory factory) {
  factory_ = std::move(factory);
  rebuildRenderers();
}

void List::setItemRendererStyleNames(std::vector<std::string> names) {
  rendererNames_ = std::move(names);
  rebuildRenderers();
}

void List::setItemRendererProperties(std::function<void(DefaultListItemRenderer&)> properties) {
  properties_ = std::move(properties);
  rebuildRenderers();
}

// Factory, style names and properties take effect only while a renderer is being created, so
// binding the old ones again would not be enough. The row size is measured anew because the new
// renderers may differ in height.
void List::rebuildRenderers() {
  for (DefaultListItemRenderer* r : pool_.releaseAll()) content().removeChild(*r);
  typicalKnown_ = false;
  invalidate(INVALIDATE_STYLES);
}

DefaultListItemRenderer* List::createRenderer() {
  std::unique_ptr<DefaultListItemRenderer> made = factory_ ? factory_() : nullptr;
  // An empty factory, or one that returns null, still yields a default renderer.
  if (!made) made = std::make_unique<DefaultListItemRenderer>();
  // The names have to be on before the renderer joins the content, where it is styled.
  for (const std::string& name : rendererNames_) made->addStyleName(name);
  made->onSelect = [this](ItemRenderer& r) {
    // Selecting may close the screen the list is on: check before telling more.
    const Handle alive = handle();
    // The index is read before selecting, because a listener may remove the renderer. The trigger
    // is sent even when isSelectable is false.
    const std::size_t index = r.index();
    if (isSelectable) setSelectedIndex(static_cast<int>(index));
    if (alive) notify(onItemTriggered, index);
  };
  // Joining the content styles the renderer (when the list is on a stage); the list's
  // own properties then win over the theme's.
  DefaultListItemRenderer& r = content().addChild(std::move(made));
  if (properties_) properties_(r);
  return &r;
}

// A recycled renderer still carries its last item's state, so selection and visibility are set
// every time. It is handed a pointer into items_, which is why setItems invalidates the pool.
void List::bindRenderer(DefaultListItemRenderer& r, std::size_t index) {
  r.setData(&items_[index], index, access_);
  if (itemName_) r.setAccessibleName(itemName_(items_[index]));
  r.setSelected(static_cast<int>(index) == selection_.selectedIndex());
  r.setVisible(true);
}

// The explicit width wins over the actual one; a width of 0 counts as not known yet and leaves the
// layout unbounded. Height is never bounded, as the rows may run on past the view.
LayoutBounds List::virtualBounds() const {
  LayoutBounds b;
  const float w = explicitWidth().value_or(actualWidth());
  if (w > 0) b.width = std::max(0.f, w - padding().horizontal());
  return b;
}

engine::Size List::layoutContent(engine::Size view) {
  view_ = view;
  const Padding& pad = padding();
  Layout* l = layout();
  if (!l) return ScrollContainer::layoutContent(view);
  if (!l->isVirtual()) {
    // Every item gets a renderer; the layout places them like any items.
    pool_.show(IndexRange{0, items_.size()});
    std::vector<LayoutItem> sizes;
    std::vector<DefaultListItemRenderer*> rows;
    for (auto& [i, r] : pool_.active()) {
      r->validate();
      rows.push_back(r);
      sizes.push_back({r->width(), r->height(), nullptr});
    }
    const LayoutResult result = l->layout(sizes, virtualBounds());
    // rows and sizes were filled in the same walk, so entry k of the result belongs to row k.
    for (std::size_t k = 0; k < rows.size(); ++k) {
      rows[k]->setPosition(result.items[k].x + pad.left, result.items[k].y + pad.top);
      rows[k]->setSize(result.items[k].width, result.items[k].height);
    }
    return {result.content.width + pad.horizontal(), result.content.height + pad.vertical()};
  }
  // Measured once and kept until setItems or rebuildRenderers clears the flag. With no items there
  // is nothing to measure, and the flag stays false.
  if (!typicalKnown_ && !items_.empty()) {
    // The first item's renderer tells every row's size.
    pool_.show(IndexRange{0, 1});
    // Its explicit size, where its style gave one, is the row's.
    DefaultListItemRenderer* first = pool_.rendererFor(0);
    first->validate();
    typical_ = {first->width(), first->height()};
    typicalKnown_ = true;
  }
  const engine::Size content = l->virtualContentSize(items_.size(), typical_, virtualBounds());
  return {content.width + pad.horizontal(), content.height + pad.vertical()};
}

// Places the rows for the current scroll position; other layouts have already placed theirs in
// layoutContent. The layout knows nothing of the list's padding, so it is taken off the view and
// added back to each row: scrolled to 100 with a top padding of 10, the view starts at 90.
void List::viewChanged() {
  Layout* l = layout();
  if (!l || !l->isVirtual()) return;
  const Padding& pad = padding();
  const LayoutBounds bounds = virtualBounds();
  const engine::Rect view{horizontalScrollPosition() - pad.left, verticalScrollPosition() - pad.top,
                          actualWidth(), actualHeight()};
  pool_.show(items_.empty() ? IndexRange{} : l->indicesInView(items_.size(), typical_, bounds, view));
  for (auto& [i, r] : pool_.active()) {
    const engine::Rect b = l->virtualItemBounds(i, items_.size(), typical_, bounds);
    r->setPosition(b.x + pad.left, b.y + pad.top);
    r->setSize(b.width, b.height);
  }
}

void List::scrollToIndex(std::size_t index) {
  // Pending changes are applied first, or the position would come from an outdated layout. This
  // also comes before the range check.
  validate();
  if (index >= items_.size()) return;
  const Padding& pad = padding();
  float y = 0;
  if (Layout* l = layout(); l && l->isVirtual()) {
    y = l->virtualItemBounds(index, items_.size(), typical_, virtualBounds()).y + pad.top;
  } else if (DefaultListItemRenderer* r = pool_.rendererFor(index)) {
    y = r->y();
  }
  scrollTo(horizontalScrollPosition(), y);
}

}  // namespace kit

namespace kit {

void List::setItemNameFunction(std::function<std::string(const std::any&)> f) {
  itemName_ = std::move(f);
  pool_.invalidate();
  invalidate(INVALIDATE_DATA);
}

std::string List::itemName(std::size_t index) const {
  if (index >= items_.size()) return {};
  return itemName_ ? itemName_(items_[index]) : access_.labelOf(items_[index]);
}

// The box is in content coordinates, padding included. A virtual layout can work it out for a row
// that has no renderer; otherwise a missing renderer gives an empty box.
engine::Rect List::itemBounds(std::size_t index) const {
  const Padding& pad = padding();
  if (Layout* l = layout(); l && l->isVirtual()) {
    engine::Rect b = l->virtualItemBounds(index, items_.size(), typical_, virtualBounds());
    b.x += pad.left;
    b.y += pad.top;
    return b;
  }
  if (const DefaultListItemRenderer* r = pool_.rendererFor(index))
    return {r->x(), r->y(), r->width(), r->height()};
  return {};
}

// In a grid of three columns items 0 to 2 share a top and item 3 lies lower, so the answer is 3; a
// plain vertical list gives 1.
std::size_t List::columns() const {
  // Items of the first row share its top.
  const float top = itemBounds(0).y;
  std::size_t n = 1;
  while (n < items_.size() && itemBounds(n).y == top) ++n;
  return n;
}

// The selected row wins, then the row focused last, then row 0, as focusIndex_ is -1 until a row
// has had the focus.
void List::focusEntered() {
  if (items_.empty()) return;
  const int selected = selection_.selectedIndex();
  moveFocusTo(static_cast<std::size_t>(selected >= 0 ? selected : std::max(focusIndex_, 0)));
}

// The list must not be empty, since size() - 1 would wrap around; both callers check. The first
// validate makes the row positions current, the last one lets the rows follow the new scroll
// position, so that the focused row has its renderer.
void List::moveFocusTo(std::size_t index) {
  validate();
  index = std::min(index, items_.size() - 1);
  focusIndex_ = static_cast<int>(index);
  // The row shows whole: scrolled to the nearest edge of the view.
  const engine::Rect row = itemBounds(index);
  const float viewH = actualHeight();
  float y = verticalScrollPosition();
  if (row.y < y) {
    y = row.y;
  } else if (row.bottom() > y + viewH) {
    // In a view 200 high at scroll 0, a row from 220 to 264 scrolls to 64, which puts its lower
    // edge on the view's.
    y = row.bottom() - viewH;
  }
  scrollTo(horizontalScrollPosition(), std::clamp(y, 0.f, maxVerticalScrollPosition()));
  validate();
}

// False means the key was not used, as when a move would leave the list. With 8 items in 3
// columns, Down from item 4 goes to 7, but from item 5 it would reach 8 and is refused.
bool List::handleNavigationKey(NavigationKey key) {
  if (items_.empty()) return false;
  const std::size_t last = items_.size() - 1;
  const std::size_t at = focusIndex_ >= 0 ? std::min(static_cast<std::size_t>(focusIndex_), last) : 0;
  const std::size_t row = columns();
  switch (key) {
    case NavigationKey::Up:
      if (at < row) return false;
      moveFocusTo(at - row);
      return true;
    case NavigationKey::Down:
      if (at + row > last) return false;
      moveFocusTo(at + row);
      return true;
    case NavigationKey::Left:
      if (at == 0) return false;
      moveFocusTo(at - 1);
      return true;
    case NavigationKey::Right:
      if (at == last) return false;
      moveFocusTo(at + 1);
      return true;
    case NavigationKey::Home:
      moveFocusTo(0);
      return true;
    case NavigationKey::End:
      moveFocusTo(last);
      return true;
    case NavigationKey::Enter:
    case NavigationKey::Space: {
      // Bringing the row into view first gives it a renderer to press, even if it had been
      // scrolled away.
      moveFocusTo(at);
      // The row's own button picks it, as a tap on it would.
      DefaultListItemRenderer* r = pool_.rendererFor(at);
      // Naming Button calls its version directly, past any override in the renderer. Space is
      // passed on as Enter too.
      return r && r->Button::handleNavigationKey(NavigationKey::Enter);
    }
  }
  return false;
}

// When the focused row has no renderer, the list itself stands for it.
const engine::DisplayObject& List::focusedPart() const {
  if (focusIndex_ >= 0) {
    if (const DefaultListItemRenderer* r = pool_.rendererFor(static_cast<std::size_t>(focusIndex_)))
      return *r;
  }
  return *this;
}

std::string List::focusedPartName() const {
  if (focusIndex_ < 0) return accessibleName();
  // The row's own name reads its label as plain text.
  if (const DefaultListItemRenderer* r = pool_.rendererFor(static_cast<std::size_t>(focusIndex_)))
    return r->accessibleName();
  // Without a renderer the name comes from the item's data, so a focused row out of view still has
  // one.
  return itemName(static_cast<std::size_t>(focusIndex_));
}

}  // namespace kit
