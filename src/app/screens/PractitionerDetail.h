#pragma once

#include <optional>
#include <string>

#include "app/screens/VLScreen.h"

namespace kit {
class Button;
}

namespace vlback {

// One practitioner's details: name, description, specialities, address and the contact
// buttons (dial, write, visit), with directions from the footer. Every link action
// takes the record's own field, never the text shown on the button.
class PractitionerDetail : public VLScreen {
 public:
  static constexpr const char* GET_DIRECTIONS = "Get directions";

  PractitionerDetail();

  void callPhone(const std::string& number);
  void email(const std::string& address);
  void openWebLink(const std::string& website);
  void getDirections();

  const std::string& directionsAddress() const { return directions_; }
  const std::string& directionsDestination() const { return destination_; }

  std::string pageName() const override;

 protected:
  void createBG() override;
  void initContent() override;
  void layoutUI() override;

 private:
  float addText(const std::string& text, const engine::TextFormatPtr& format, float x, float y, float width);
  float addContact(const std::string& field, bool link, const char* icon, const char* downIcon,
                   void (PractitionerDetail::*action)(const std::string&), float y);
  void buildFooter();
  static void openOutside(const std::string& url);

  std::string destination_;
  std::string directions_;
  int footerTop_ = 0;
  kit::Button* directions_btn = nullptr;
};

}  // namespace vlback
