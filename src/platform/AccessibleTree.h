#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/AccessibleNode.h"

namespace platform {

// A snapshot of the accessible nodes of the window. The first node is the window itself;
// every other node's parent comes before it.
class AccessibleTree {
 public:
  AccessibleTree() = default;
  explicit AccessibleTree(std::vector<AccessibleNode> nodes);

  const std::vector<AccessibleNode>& nodes() const { return nodes_; }
  bool empty() const { return nodes_.empty(); }
  const AccessibleNode* root() const { return nodes_.empty() ? nullptr : &nodes_.front(); }
  const AccessibleNode* find(std::uint64_t id) const;
  // The node's place among its parent's children, or -1 for the window and strangers.
  int indexInParent(const AccessibleNode& node) const;
  // The node that has the focus, if any.
  const AccessibleNode* focused() const;

 private:
  std::vector<AccessibleNode> nodes_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};

}  // namespace platform
