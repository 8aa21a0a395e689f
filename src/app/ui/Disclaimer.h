#pragma once

#include <functional>

#include "kit/Control.h"

namespace engine {
class Scale9Image;
}
namespace kit {
class Label;
}

namespace vlback {

class VLButton;

// The disclaimer shown over the start screen until the user accepts it. Its measures are
// device pixels, whatever the scale; its owner stores the acceptance and takes it away.
class Disclaimer : public kit::Control {
 public:
  static constexpr int MARGIN = 40;
  static constexpr const char* TITLE = "Disclaimer";
  static constexpr const char* BODY =
      "The App is for information purposes only and is not designed to provide specific medical advice or "
      "professional services.";
  static constexpr const char* ACCEPT = "I Accept";

  explicit Disclaimer(std::function<void()> onDismissed);

 protected:
  void draw() override;

 private:
  void onAccept();

  std::function<void()> onDismissed_;
  engine::Scale9Image* background_ = nullptr;
  kit::Label* titleText_ = nullptr;
  kit::Label* bodyText_ = nullptr;
  VLButton* accept_ = nullptr;
};

}  // namespace vlback
