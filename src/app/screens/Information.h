#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The menu of the information section: a strapline over a grey line and a figure, the
// buttons to the pages about the maker and the charity, the terms of use and the
// glossary, and the charity's credit line at the bottom.
class Information : public VLScreen {
 public:
  static constexpr const char* STRAPLINE_PHONE = "Supporting\nyou on your\njourney to a\nhealthier back";
  static constexpr const char* STRAPLINE_TABLET = "Supporting you\non your journey\nto a healthier back";

  Information();

  // Where the dividing line lies in the content.
  int lineY() const;

 protected:
  void createBG() override;
  void initContent() override;

 private:
  // By value: the button that holds the id goes with this screen.
  void onMenuButton(std::string id);
};

}  // namespace vlback
