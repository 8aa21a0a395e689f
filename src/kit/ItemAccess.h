#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Texture;
}

namespace kit {

// A list item is any value. A record that names its fields is an ItemRecord: its label
// field holds a std::string, its icon field a const engine::Texture*. A plain
// std::string item is its own label.
using ItemRecord = std::map<std::string, std::any>;

// How a list reads an item's label and icon: a function wins over a field.
struct ItemAccess {
  std::string labelField = "label";
  std::function<std::string(const std::any&)> labelFunction;
  std::string iconSourceField = "iconSource";
  std::function<const engine::Texture*(const std::any&)> iconSourceFunction;

  std::string labelOf(const std::any& item) const;
  const engine::Texture* iconSourceOf(const std::any& item) const;
};

}  // namespace kit
