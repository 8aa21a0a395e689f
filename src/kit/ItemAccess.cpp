/*
 * Turns an item of any type into a label or an icon texture: a set function answers alone,
 * otherwise the type held decides, and a mismatch gives an empty string or null.
 */
#include "kit/ItemAccess.h"

namespace kit {

std::string ItemAccess::labelOf(const std::any& item) const {
  if (labelFunction) return labelFunction(item);
  if (const auto* s = std::any_cast<std::string>(&item)) return *s;
  if (const auto* record = std::any_cast<ItemRecord>(&item)) {
    auto it = record->find(labelField);
    if (it != record->end()) {
      // The cast wants exactly std::string; a field holding a const char* counts as no label.
      if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
    }
  }
  return {};
}

const engine::Texture* ItemAccess::iconSourceOf(const std::any& item) const {
  if (iconSourceFunction) return iconSourceFunction(item);
  if (const auto* record = std::any_cast<ItemRecord>(&item)) {
    auto it = record->find(iconSourceField);
    if (it != record->end()) {
      if (const auto* t = std::any_cast<const engine::Texture*>(&it->second)) return *t;
    }
  }
  return nullptr;
}

}  // namespace kit
