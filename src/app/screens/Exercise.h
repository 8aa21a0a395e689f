#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Model.h"
#include "app/screens/VLScreen.h"
#include "engine/vector/SvgDocument.h"
#include "platform/Timer.h"

namespace engine {
class Image;
class SimpleButton;
class Texture;
}  // namespace engine

namespace kit {
class ActionArea;
class ScrollContainer;
}  // namespace kit

namespace vlback {

// One exercise: its animation, stepped once a second, and its instructions; or, in the
// video mode, a thumbnail that opens its video. The header's alarm button opens its
// reminder settings.
class Exercise : public VLScreen {
 public:
  static constexpr std::int64_t ANIMATION_INTERVAL_MS = 1000;
  static constexpr const char* INSTRUCTIONS_SUFFIX = "\n\nDo this exercise once a day five times a week";
  static constexpr const char* OFFLINE_TITLE = "No network connection detected";
  static constexpr const char* OFFLINE_BODY = "To watch this video, please connect to internet first";
  // The picture of the current frame bears this name followed by the frame's number.
  static constexpr const char* FRAME_NAME = "exAnimFrame";

  Exercise();
  ~Exercise() override;

  // The header's alarm icon shows the reminder as on or off.
  void updateExAlarmIconState(bool isOn);

  // One step of the animation: the next frame, rasterised, replaces the shown one.
  void renderAnimation();
  int frameCount() const { return frames_; }

  std::string pageName() const override;
  std::string backTarget() const override;

 protected:
  void createBG() override;
  void initContent() override;
  void onDisplayModeChange(bool infoMode) override;
  void clear() override;

 private:
  static std::string exerciseName();
  void buildAnimation(float top);
  // Rasterises the clip as it stands; the picture is named after shownFrame (1 to N).
  void rasteriseFrame(int shownFrame);
  void buildReminderButton();
  void openReminderSettings();
  void createInfoView();
  void createVideoView();
  void launchVideoPage();

  Model::ExercisePtr exercise_;
  std::optional<engine::SvgDocument> clip_;
  int frames_ = 0;
  int counter_ = 0;
  std::unique_ptr<engine::Texture> frame_;
  platform::Timer timer_;
  engine::DisplayObject* exTop_ = nullptr;
  engine::Image* animation_ = nullptr;
  kit::Label* instructions_ = nullptr;
  kit::ScrollContainer* instructionsView_ = nullptr;
  kit::Button* alarmBtn_ = nullptr;
  std::unique_ptr<engine::Texture> thumbTexture_;
  kit::ActionArea* thumb_ = nullptr;
  engine::DisplayObject* playArrow_ = nullptr;
};

}  // namespace vlback
