#pragma once

#include <functional>
#include <string>

#include "kit/Control.h"

namespace vlback {

// The menu down the left side of every content screen on tablets: the maker's and the
// charity's logos, the slogan, the six section buttons and the two share buttons, over
// a white panel `menuWidth` wide and the screen's height. Tab visits its buttons before
// the content beside it.
class LeftSideMenu : public kit::Control {
 public:
  struct Actions {
    // A section button was pressed, with the screen identifier it stands for.
    std::function<void(const std::string& screenId)> onSection;
    std::function<void()> onFacebookShare;
    std::function<void()> onTwitterShare;
  };

  LeftSideMenu(int menuWidth, int hei, Actions actions);

 private:
  Actions actions_;
};

}  // namespace vlback
