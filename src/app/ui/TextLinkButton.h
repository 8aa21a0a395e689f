#pragma once

#include <functional>
#include <string>

#include "kit/Button.h"

namespace vlback {

// An underlined text link: no skin and no style name, only its label.
class TextLinkButton : public kit::Button {
 public:
  TextLinkButton(std::string label = "", std::function<void(const std::string&)> onClicked = nullptr,
                 std::string id = "", bool onTablet = false);

  std::function<void(const std::string&)> onClicked;
  std::function<void()> onClickedNoArgument;
  std::string id;

 protected:
  void initialize() override;
  void trigger() override;

 private:
  bool onTablet_;
  double scale_;
};

}  // namespace vlback
