#pragma once

#include <string>

#include "kit/Button.h"
#include "kit/Control.h"

namespace engine {
class Scale9Image;
}
namespace kit {
class Button;
class Label;
}  // namespace kit

namespace vlback {

// The application's message popup: a title, a body and a close button on the rounded
// panel, shown modally and centred on the stage; its close button removes it.
class AlertWindow : public kit::Control {
 public:
  // Escape closes it as its close button does.
  kit::Control* cancelControl() const override { return close_; }
  static constexpr const char* CLOSE_STYLE = "close_button";

  AlertWindow(std::string title, std::string body);

  const std::string title;
  const std::string body;
  const double scale;
  const int margin;

  kit::Label& titleLabel() const { return *titleText_; }
  kit::Label& bodyLabel() const { return *bodyText_; }
  kit::Button& closeButton() const { return *close_; }

 protected:
  void initialize() override;
  void draw() override;

 private:
  void close();

  engine::Scale9Image* background_ = nullptr;
  kit::Label* titleText_ = nullptr;
  kit::Label* bodyText_ = nullptr;
  kit::Button* close_ = nullptr;
};

}  // namespace vlback
