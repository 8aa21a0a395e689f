#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Label.h"
#include "kit/Screen.h"
#include "platform/Subscription.h"
#include "platform/Timer.h"

namespace kit {
class Button;
class Header;
class Label;
class ScreenNavigator;
class ScrollContainer;
}  // namespace kit

namespace vlback {

class Model;
class Main;
class VLSwitchButton;
class AnalyticsTracker;

// The base of every content screen: its frame (title, back and next labels, section
// colour, containers, footer), the deferred start that records the page view,
// screen-scoped events and the back action with its run-time targets.
class VLScreen : public kit::Screen {
 public:
  static constexpr std::int64_t DEFERRED_START_MS = 300;
  static constexpr std::uint32_t CLOUDS_STAGE_COLOR = 0xD3EDF9;
  static constexpr const char* TERMS_TEXT =
      "All back pain information and exercises are supplied by the charity Kestwell.";

  explicit VLScreen(std::string title = "", std::string backBtnLabel = "", std::string nextBtnLabel = "",
                    std::function<void()> onNextAction = nullptr);
  ~VLScreen() override;

  const std::string& titleText() const { return title; }
  const std::string& backLabel() const { return backBtnLabel; }
  const std::string& sectionColour() const { return theme; }
  bool hasContainers() const { return useContainers; }
  bool hasTermsFooter() const { return createTerms; }
  // Whether the frame has a back button: not for "Home" on a tablet, whose side menu
  // stands in for it.
  bool hasBackButton() const;

  // The page view a screen records: its identifier, which a detail screen follows with
  // its record's key after an underscore.
  virtual std::string pageName() const { return screenId(); }

  // Identifier to show when the back button is pressed; empty for the screen's table
  // entry.
  virtual std::string backTarget() const { return {}; }
  virtual void onBackButton();
  void onForwardButton();

 protected:
  void initialize() override;

  virtual void createBG() { createTopClouds(); }
  virtual void initContent() {}
  virtual void defferedStart();
  virtual void layoutUI();
  virtual void onDisplayModeChange(bool) {}
  virtual void clear() {}

  void draw() override;

  // By value: the id may belong to a control of this screen (a menu button's), which
  // goes with the screen while the next one is shown.
  void loadScreen(std::string id);
  void createWhiteBG();
  void createTopClouds();
  void createInverseTopClouds(bool mirrored = false);
  void buildSwitchButtonHeader(const std::string& textureA, const std::string& textureB);
  void trackEvent(const std::string& action, const std::string& label = "", int value = -1);
  // The message popup, modal and centred on the stage.
  void alert(const std::string& alertTitle, const std::string& alertBody);

  Model* model = nullptr;
  AnalyticsTracker* tracker = nullptr;
  Main* main = nullptr;
  kit::ScreenNavigator* nav = nullptr;

  std::string theme = "violet";
  int wid = 0;
  int hei = 0;
  int margin = 40;
  bool createTerms = false;
  bool useContainers = true;
  int leftEdge = 0;
  int rightEdge = 0;
  int contentWid = 0;
  int midPoint = 0;
  double scale = 1;
  bool isOnTablet = false;
  int menuWidth = 0;
  int btnPadding = 0;

  std::string title;
  std::string backBtnLabel;
  std::string nextBtnLabel;
  std::function<void()> onNextAction;

  kit::Header* header = nullptr;
  kit::Button* backBtn = nullptr;
  kit::Button* nextBtn = nullptr;
  kit::ScrollContainer* scroler = nullptr;
  kit::ScrollContainer* container = nullptr;
  std::unique_ptr<kit::Label> tcs_txt;
  engine::DisplayObject* cloudsGradBG = nullptr;
  engine::DisplayObject* cloudsBG = nullptr;
  int headHeight = 0;
  int gradHeight = 0;
  int nextAvailablyY = 0;
  VLSwitchButton* switchBtn = nullptr;

 private:
  void buildHeader();
  void createLeftSideMenu();
  void setStageColor(std::uint32_t rgb);
  platform::Subscription removed_;
};

}  // namespace vlback
