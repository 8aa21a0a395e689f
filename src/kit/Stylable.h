#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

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

 private:
  friend class Theme;
  std::vector<std::string> styleNames_;
  bool styled_ = false;
};

}  // namespace kit
