#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The menu of the five situations: a strapline over a grey line and a figure, one
// button per situation (one column on phones, two on tablets), a closing text and the
// charity's credit line.
class Prevention : public VLScreen {
 public:
  static constexpr const char* STRAPLINE =
      "There are simple\nthings you can do to\nreduce the chances of\ndeveloping back pain";
  static constexpr const char* CLOSING_TEXT =
      "It is important to keep your back fit and healthy. This puts you in the best position to prevent "
      "back pain and control it when it strikes.";

  Prevention();

 protected:
  void createBG() override;
  void initContent() override;

 private:
  // By value: the button that holds the id goes with this screen.
  void onSituation(std::string id);
};

}  // namespace vlback
