/*
 * Runs the registered stylers on a control once, and makes the overlay for modal pop-ups.
 */
#include "kit/Theme.h"

#include "engine/Quad.h"

namespace kit {

void Theme::run(const Stylers& layer, Stylable& target, const std::vector<std::string>& names) {
  const std::type_index kind(typeid(target));
  if (auto it = layer.find({kind, std::string()}); it != layer.end()) it->second(target);
  for (const std::string& name : names) {
    // The unnamed styler has already run above; an empty name would run it again.
    if (name.empty()) continue;
    if (auto it = layer.find({kind, name}); it != layer.end()) it->second(target);
  }
}

void Theme::apply(Stylable& target) const {
  if (target.styled_) return;
  // Set before any styler runs, so a nested apply() on the same target returns at once.
  target.styled_ = true;
  // Copy the names: a styler may add names, which must not count any more.
  const std::vector<std::string> names = target.styleNames_;
  // The writing layer must be set before each run, because mayWrite() compares it with the layer
  // recorded on each look.
  target.writing_ = StyleLayer::Application;
  run(application_, target, names);
  target.writing_ = StyleLayer::Stock;
  run(stock_, target, names);
  target.writing_ = StyleLayer::Code;
  ++target.epoch_;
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
