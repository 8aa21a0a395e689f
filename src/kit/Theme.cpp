#include "kit/Theme.h"

namespace kit {

void Theme::apply(Stylable& target) const {
  if (target.styled_) return;
  target.styled_ = true;
  const std::type_index kind(typeid(target));
  // Copy the names: a styler may add names, which must not count any more.
  const std::vector<std::string> names = target.styleNames_;
  if (auto it = stylers_.find({kind, std::string()}); it != stylers_.end()) it->second(target);
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (auto it = stylers_.find({kind, name}); it != stylers_.end()) it->second(target);
  }
}

}  // namespace kit
