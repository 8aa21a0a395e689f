#pragma once

#include <string_view>

#include "app/Settings.h"
#include "app/screens/AboutPage.h"

namespace vlback {

// About the maker and its physiotherapy partner, with a button to each one's website.
class Velmora : public AboutPage {
 public:
  static constexpr std::string_view velmoraWebsiteLink = settings::VELMORA_WEBSITE;
  static constexpr std::string_view quillmerePhysioLink = settings::QUILLMERE_PHYSIO_LINK;

  Velmora();

 protected:
  void initContent() override;
};

}  // namespace vlback
