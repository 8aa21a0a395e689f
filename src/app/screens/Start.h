#pragma once

#include "app/screens/PlainScreen.h"
#include "engine/DisplayObject.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}  // namespace engine

namespace vlback {

// The first screen of a normal launch: the disclaimer until it is accepted, then the way
// in (the pain locator, the home menu or the information menu). No header, no back button.
class Start : public PlainScreen {
 public:
  static constexpr std::uint32_t STAGE_COLOR = 0xDDDB00;
  static constexpr const char* STRAPLINE = "Your healthier back starts here!";
  static constexpr const char* BROUGHT_BY =
      "Brought to you by Velmora, in collaboration\nwith Kestwell, the charity for healthier backs.";
  static constexpr const char* PURPOSE =
      "The App is designed for information purposes\nonly and is not designed to provide specific "
      "medical\nadvice or professional services.";
  static constexpr const char* INFO_LABEL = "Information and glossary";
  static constexpr const char* PRIZE =
      "*Up to \xC2\xA3"
      "120,000";
  static constexpr const char* SKIP_LABEL = "Skip this step";
  static constexpr const char* MAIN_LABEL = "Get your exercise plan\nand track your progress";

  Start();
  // The disclaimer belongs to this screen: it goes when another screen replaces it.
  ~Start() override;

 protected:
  void initialize() override;

 private:
  void createBackground();
  void showDisclaimer();
  void onDisclaimerDismissed();
  void closeDisclaimer();
  void buildUI();
  void show(const char* action, std::string_view target);

  engine::Image* background = nullptr;
  engine::DisplayObject::Handle disclaimer;
  engine::DisplayObjectContainer* controls = nullptr;
};

}  // namespace vlback
