/*
 * Walks the display tree from the stage down and flattens it into a list of nodes linked by ids,
 * with the window first. build() drives the walk: visit() decides which objects become nodes and
 * under which parent, nodeFor() fills in one node, and idOf() supplies an id that lasts from one
 * build to the next. Afterwards children are put in reading order and objects that have died are
 * forgotten. The id maps also serve controlOf(), which leads from a client's request back to the
 * control.
 */
#include "kit/AccessibleSnapshot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DisplayObjectContainer.h"
#include "engine/Stage.h"
#include "kit/AccessibleDescription.h"
#include "kit/ActionArea.h"
#include "kit/Button.h"
#include "kit/Control.h"
#include "kit/FocusManager.h"
#include "kit/ItemRenderer.h"
#include "kit/Kit.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"
#include "kit/TextInput.h"

namespace kit {

namespace {

using platform::AccessibleNode;
using platform::AccessibleRole;
using platform::AccessibleState;

// Roles whose parts are the node's own name and looks, never nodes of their own.
bool isLeaf(AccessibleRole role) {
  // A role not listed here counts as a leaf, so a new role for something that holds controls must
  // be added or its contents vanish from the tree.
  switch (role) {
    case AccessibleRole::Panel:
    case AccessibleRole::Dialog:
    case AccessibleRole::Frame:
    case AccessibleRole::List:
    case AccessibleRole::ScrollPane:
    case AccessibleRole::Application:
      return false;
    default:
      return true;
  }
}

bool isTextual(AccessibleRole role) {
  return role == AccessibleRole::Label || role == AccessibleRole::Heading;
}

}  // namespace

AccessibleSnapshot::AccessibleSnapshot(Kit& kit) : kit_(kit) {}

std::uint64_t AccessibleSnapshot::idOf(const engine::DisplayObject& object) {
  auto it = known_.find(&object);
  // An address may come back for a new object once the old one is gone; its handle tells.
  if (it != known_.end() && it->second.handle.get() == &object) return it->second.id;
  auto handle = const_cast<engine::DisplayObject&>(object).handle();
  // Ids count up and are not given out again, so an id a client still holds can't come to mean
  // another object.
  const std::uint64_t id = nextId_++;
  known_[&object] = Known{handle, id};
  byId_[id] = handle;
  return id;
}

Control* AccessibleSnapshot::controlOf(std::uint64_t id) const {
  const auto it = byId_.find(id);
  // The handle yields null once its object is gone, and the cast turns that, or an object that is
  // no control, into null.
  return it == byId_.end() ? nullptr : dynamic_cast<Control*>(it->second.get());
}

platform::AccessibleTree AccessibleSnapshot::build(const std::string& windowName) {
  engine::Stage& stage = kit_.stage();
  const Control* focused = kit_.focusManager().focused();
  // The focus may belong to a part inside the focused control; nodeFor() marks the node of that
  // part.
  focusedPart_ = focused ? &focused->focusedPart() : nullptr;

  std::vector<AccessibleNode> nodes;
  AccessibleNode window;
  window.id = idOf(stage);
  window.role = AccessibleRole::Frame;
  window.name = windowName;
  window.rect = {0, 0, stage.stageWidth(), stage.stageHeight()};
  window.states = {AccessibleState::Visible, AccessibleState::Showing, AccessibleState::Enabled,
                   AccessibleState::Sensitive};
  nodes.push_back(std::move(window));
  visit(stage, 0, nodes);
  // Clients read children in order: rows top to bottom, left to right within a row,
  // whatever order they were added or recycled in.
  std::unordered_map<std::uint64_t, const platform::AccessibleRect*> rects;
  // These pointers reach into nodes, which must not grow or be reordered while they are in use;
  // the loop below sorts just the id lists.
  for (const auto& n : nodes) rects.emplace(n.id, &n.rect);
  for (auto& n : nodes) {
    std::stable_sort(n.children.begin(), n.children.end(), [&](std::uint64_t a, std::uint64_t b) {
      const auto& ra = *rects.at(a);
      const auto& rb = *rects.at(b);
      // Positions (50,10), (0,10) and (0,5) come out as (0,5), (0,10), (50,10). A row means
      // exactly equal y, so one pixel of difference makes another row.
      return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
  }

  // Both maps are cleared together, or byId_ would keep entries for dead objects that known_ no
  // longer lists.
  for (auto it = known_.begin(); it != known_.end();) {
    if (it->second.handle.get() == it->first) {
      ++it;
      continue;
    }
    byId_.erase(it->second.id);
    it = known_.erase(it);
  }
  return platform::AccessibleTree(std::move(nodes));
}

// The parent is passed as an index, since nodes may reallocate as it grows and a reference would
// dangle.
void AccessibleSnapshot::visit(const engine::DisplayObject& object, std::size_t parent,
                               std::vector<AccessibleNode>& nodes) {
  const auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object);
  if (!container) return;
  const PopUpManager& popUps = kit_.popUps();
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    const engine::DisplayObject& child = container->childAt(i);
    // Skips the whole subtree, so a control inside a hidden container is not reported either.
    if (!child.visible() || child.alpha() <= 0) continue;
    const auto* control = dynamic_cast<const Control*>(&child);
    std::optional<AccessibleRole> role;
    if (control) {
      role = control->accessibleRole();
    } else if (const auto* described = dynamic_cast<const AccessibleDescription*>(&child)) {
      role = described->accessibleRole();
    }
    const bool popUp = popUps.isTopLevelPopUp(child);
    // A pop-up with a more specific role of its own keeps it; one with none, or a mere panel,
    // becomes a dialog.
    if (popUp && (!role || *role == AccessibleRole::Panel)) role = AccessibleRole::Dialog;
    if (!role) {
      // A plain container leaves no node: its children attach to the nearest ancestor that has
      // one, so a button in a bare group within a panel becomes the panel's child.
      visit(child, parent, nodes);
      continue;
    }
    AccessibleNode node = nodeFor(child, control, *role, parent, nodes);
    // A label with nothing to say is left out, as a screen reader would skip it.
    if (isTextual(*role) && node.name.empty()) continue;
    if (popUp) node.states.set(AccessibleState::Modal);
    nodes[parent].children.push_back(node.id);
    // Taken before the push, this is the index the node is about to get, and its children are
    // added under it.
    const std::size_t here = nodes.size();
    nodes.push_back(std::move(node));
    if (!isLeaf(*role)) visit(child, here, nodes);
  }
}

AccessibleNode AccessibleSnapshot::nodeFor(const engine::DisplayObject& object, const Control* control,
                                           AccessibleRole role, std::size_t parent,
                                           const std::vector<AccessibleNode>& nodes) {
  AccessibleNode node;
  node.id = idOf(object);
  node.parent = nodes[parent].id;
  node.role = role;
  const engine::Rect box = object.boundsIn(nullptr);
  node.rect = {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
               static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
  const engine::Stage& stage = kit_.stage();
  // Touching the edge is not enough: on a stage 480 high, a row starting at y 480 is Visible but
  // not Showing, as happens to rows scrolled out of sight.
  const bool onStage = box.x < stage.stageWidth() && box.y < stage.stageHeight() && box.x + box.width > 0 &&
                       box.y + box.height > 0;
  node.states.set(AccessibleState::Visible);
  node.states.set(AccessibleState::Showing, onStage);
  if (!control) {
    node.name = dynamic_cast<const AccessibleDescription&>(object).accessibleDescriptionName();
    node.states.set(AccessibleState::Enabled);
    node.states.set(AccessibleState::Sensitive);
    return node;
  }
  node.name = control->accessibleName();
  node.states.set(AccessibleState::Enabled, control->enabled());
  node.states.set(AccessibleState::Sensitive, control->enabled());
  node.states.set(AccessibleState::Focusable, control->isFocusable());
  node.states.set(AccessibleState::Focused, &object == focusedPart_);
  if (isTextual(role)) {
    node.hasText = true;
    node.text = node.name;
  }
  if (const auto* button = dynamic_cast<const Button*>(control)) {
    node.acts = control->enabled();
    // Tested before the toggle case, so a list row that is also a toggle is reported as selected
    // rather than checked.
    if (dynamic_cast<const ItemRenderer*>(control)) {
      node.states.set(AccessibleState::Selectable);
      node.states.set(AccessibleState::Selected, button->isSelected());
    } else if (button->isToggle() || role == AccessibleRole::CheckBox) {
      node.states.set(AccessibleState::Checkable);
      node.states.set(AccessibleState::Checked, button->isSelected());
    }
  } else if (const auto* area = dynamic_cast<const ActionArea*>(control)) {
    node.acts = area->isFocusable();
  } else if (dynamic_cast<const PickerList*>(control)) {
    node.acts = control->enabled();
    node.states.set(AccessibleState::HasPopup);
  } else if (const auto* input = dynamic_cast<const TextInput*>(control)) {
    node.hasText = true;
    node.text = input->text();
    // An input that can't take the focus is still reported with its text, but not as editable.
    node.states.set(AccessibleState::Editable, input->isFocusable());
    node.states.set(AccessibleState::SingleLine);
  }
  return node;
}

}  // namespace kit
