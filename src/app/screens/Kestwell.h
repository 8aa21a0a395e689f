#pragma once

#include <string_view>

#include "app/Settings.h"
#include "app/screens/AboutPage.h"

namespace vlback {

// About the charity that supplies the application's content, with a button to its
// website.
class Kestwell : public AboutPage {
 public:
  static constexpr std::string_view kestwellWebsiteLink = settings::KESTWELL_WEBSITE;

  Kestwell();

 protected:
  void initContent() override;
};

}  // namespace vlback
