#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// Who writes a look property (a skin, a format, a padding, an alignment). A write never
// replaces one from a higher layer: the application's own code outranks the looks it
// registered on the theme, which outrank the kit's stock look. So the stock look fills
// only what nothing above it has set, whenever the application's code set it.
enum class StyleLayer : std::uint8_t { Stock, Application, Code };

// What the theme styles: an object of some exact kind bearing a list of style names.
// Names count only until the theme has styled it, once, when it first joins the stage.
class Stylable {
 public:
  virtual ~Stylable() = default;

  const std::vector<std::string>& styleNames() const { return styleNames_; }
  void addStyleName(std::string_view name) {
    if (!hasStyleName(name)) styleNames_.emplace_back(name);
  }
  void removeStyleName(std::string_view name) { std::erase(styleNames_, std::string(name)); }
  bool hasStyleName(std::string_view name) const {
    return std::find(styleNames_.begin(), styleNames_.end(), name) != styleNames_.end();
  }
  bool styled() const { return styled_; }

 protected:
  // Every setter of a look property asks first, naming the field it writes; false drops
  // the write. Once the control is styled no theme writes again, so nothing is kept.
  bool mayWriteLook(const void* field) {
    if (styled_ && writing_ == StyleLayer::Code) return true;
    for (auto& [written, layer] : lookWriters_) {
      if (written != field) continue;
      if (layer > writing_) return false;
      layer = writing_;
      return true;
    }
    lookWriters_.emplace_back(field, writing_);
    return true;
  }
  // A kit control's constructor calls this after setting its own defaults through its
  // setters: those are the kind's starting point, which every layer may replace.
  void settleOwnDefaults() { lookWriters_.clear(); }

 private:
  friend class Theme;
  std::vector<std::string> styleNames_;
  std::vector<std::pair<const void*, StyleLayer>> lookWriters_;
  StyleLayer writing_ = StyleLayer::Code;
  bool styled_ = false;
};

}  // namespace kit
