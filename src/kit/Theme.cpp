#include "kit/Theme.h"

#include "engine/Quad.h"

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

namespace kit {

std::unique_ptr<engine::DisplayObject> Theme::makePopUpOverlay() const {
  if (popUpOverlayFactory) {
    if (auto made = popUpOverlayFactory()) return made;
  }
  return std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(0x000000, 0));
}

}  // namespace kit
