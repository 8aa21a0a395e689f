#pragma once

#include <functional>
#include <string>

#include "kit/Button.h"

namespace vlback {

// One button of a group of which the owner keeps one selected (the dashboard's day,
// week and month). It never changes its own selection.
class VLToggleButton : public kit::Button {
 public:
  static constexpr const char* STYLE = "time_button";
  static constexpr float WIDTH = 180;

  VLToggleButton(std::string id, std::string label, std::function<void(VLToggleButton&)> onClicked,
                 bool selected = false);

  std::string id;
  std::function<void(VLToggleButton&)> onClicked;

 protected:
  void initialize() override;
  void trigger() override;

 private:
  bool initiallySelected_;
};

}  // namespace vlback
