#pragma once

#include <string>

#include "app/ui/PopUpPanel.h"

namespace kit {
class Label;
}

namespace vlback {

// The application's message popup: a title, a body and a close button on the rounded
// panel, shown modally and centred on the stage; its close button removes it.
class AlertWindow : public PopUpPanel {
 public:
  AlertWindow(std::string title, std::string body);

  const std::string title;
  const std::string body;
  const double scale;
  const int margin;

  kit::Label& titleLabel() const { return *titleText_; }
  kit::Label& bodyLabel() const { return *bodyText_; }

 protected:
  void initialize() override;
  void draw() override;

 private:
  void close();

  kit::Label* titleText_ = nullptr;
  kit::Label* bodyText_ = nullptr;
};

}  // namespace vlback
