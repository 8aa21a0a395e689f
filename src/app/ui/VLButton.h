#pragma once

#include <functional>
#include <string>

#include "kit/Button.h"

namespace vlback {

// The coloured menu and action button: an icon from the icons atlas, a label, and the
// look of its named style ("blue_button" when none is given). Triggering it calls
// onClicked with its id, or with nothing when it has none.
class VLButton : public kit::Button {
 public:
  using Callback = std::function<void(const std::string& id)>;

  static constexpr const char* DEFAULT_SKIN = "blue_button";

  VLButton(std::string label = "", Callback onClicked = nullptr, std::string icon = "", std::string id = "",
           std::string skin = "");
  // For owners whose callback takes no argument (a button without an id).
  VLButton(std::string label, std::function<void()> onClicked, std::string icon = "", std::string skin = "");

  // The icon becomes the icons atlas image of that name, at the scale.
  void setIcon(const std::string& name);

  Callback onClicked;
  std::function<void()> onClickedNoArgument;
  std::string id;
  std::string skin;
  std::string ico;

 protected:
  void trigger() override;
};

}  // namespace vlback
