#pragma once

#include <string_view>

#include "app/Settings.h"
#include "app/screens/VLScreen.h"

namespace vlback {

// The invitation to the maker's back-care community, with a big button to each of its
// two pages. Back leads to the home menu or the dashboard, whichever was shown last.
class Community : public VLScreen {
 public:
  static constexpr std::string_view communityFacebookLink = settings::COMMUNITY_FACEBOOK_URL;
  static constexpr std::string_view communityTwitterLink = settings::COMMUNITY_TWITTER_URL;
  static constexpr const char* HEADING = "Visit our back care community";
  static constexpr const char* INVITATION =
      "Like us on Facebook and follow us on Twitter for all the latest news, competitions and discussions on "
      "back care.";

  Community();

  std::string backTarget() const override;

 protected:
  void createBG() override;
  void initContent() override;
};

}  // namespace vlback
