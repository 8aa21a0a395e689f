/*
 * Looks nodes up in one snapshot through an id map built once in the constructor; indexInParent
 * reaches the parent through the same find.
 */
#include "platform/AccessibleTree.h"

#include <algorithm>
#include <utility>

namespace platform {

AccessibleTree::AccessibleTree(std::vector<AccessibleNode> nodes) : nodes_(std::move(nodes)) {
  index_.reserve(nodes_.size());
  // Positions are stored rather than pointers, so a copied tree's index still fits its own nodes_.
  // With a repeated id, emplace keeps the first.
  for (std::size_t i = 0; i < nodes_.size(); ++i) index_.emplace(nodes_[i].id, i);
}

const AccessibleNode* AccessibleTree::find(std::uint64_t id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

int AccessibleTree::indexInParent(const AccessibleNode& node) const {
  const AccessibleNode* parent = find(node.parent);
  if (!parent) return -1;
  const auto& siblings = parent->children;
  const auto it = std::find(siblings.begin(), siblings.end(), node.id);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// Scans in list order, so the earliest node wins if several carry the state.
const AccessibleNode* AccessibleTree::focused() const {
  const auto it = std::find_if(nodes_.begin(), nodes_.end(), [](const AccessibleNode& n) {
    return n.states.has(AccessibleState::Focused);
  });
  return it == nodes_.end() ? nullptr : &*it;
}

}  // namespace platform
