#pragma once

#include "app/screens/PlainScreen.h"
#include "platform/Timer.h"

namespace vlback {

// The home menu: logos, strapline, figure, the six section buttons and the share row,
// then the tip of the day or a new announcement. It uses the whole stage: no header,
// no back button and no side menu.
class Home : public PlainScreen {
 public:
  static constexpr std::int64_t DEFERRED_START_MS = 300;
  static constexpr std::int64_t DECISION_MS = 500;
  static constexpr const char* TIP_TITLE = "Tip of the day";

  Home();

  // Where the buttons' row of the top line lies, as a share of the stage's height.
  double topLineShare() const { return isOnTablet ? 0.53 : 0.36; }

  // The model's announcement in its popup over whatever is on display; also what the
  // model calls when one arrives after the home menu's decision.
  static void showAnnouncement();
  static void showTip();

 protected:
  void initialize() override;

 private:
  void buildUpperPart();
  void buildShareRow();
  // The menu column's first row and the distance between rows.
  float menuTop() const;
  float menuStep() const;
  void defferedStart();
  void decide();

  int topLine = 0;
  platform::Timer deferred_;
  platform::Timer decision_;
};

}  // namespace vlback
