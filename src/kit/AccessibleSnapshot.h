#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/DisplayObject.h"
#include "platform/AccessibleTree.h"

namespace kit {

class Control;
class Kit;

// Turns what a kit's stage shows into the snapshot an accessibility bridge serves: the
// window, then screens as panels, pop-ups as modal dialogs, and every control with a role
// (buttons, checks, labels, inputs, lists and their rows, pickers), placed where they
// are drawn. Parts inside a control that acts (a button's label) are its name, not nodes
// of their own. An object keeps its id for as long as it lives, so two snapshots can be
// told apart node by node.
class AccessibleSnapshot {
 public:
  explicit AccessibleSnapshot(Kit& kit);

  platform::AccessibleTree build(const std::string& windowName);
  // The live control a node of the last snapshot stands for, or null.
  Control* controlOf(std::uint64_t id) const;

 private:
  struct Known {
    engine::DisplayObject::Handle handle;
    std::uint64_t id;
  };
  std::uint64_t idOf(const engine::DisplayObject& object);
  void visit(const engine::DisplayObject& object, std::size_t parent,
             std::vector<platform::AccessibleNode>& nodes);
  platform::AccessibleNode nodeFor(const engine::DisplayObject& object, const Control* control,
                                   platform::AccessibleRole role, std::size_t parent,
                                   const std::vector<platform::AccessibleNode>& nodes);

  Kit& kit_;
  std::unordered_map<const engine::DisplayObject*, Known> known_;
  std::unordered_map<std::uint64_t, engine::DisplayObject::Handle> byId_;
  std::uint64_t nextId_ = 1;
  const engine::DisplayObject* focusedPart_ = nullptr;
};

}  // namespace kit
