#pragma once

#include <string_view>

#include "app/Assets.h"
#include "app/Model.h"
#include "app/screens/VLScreen.h"

namespace kit {
class List;
class ScrollText;
}  // namespace kit

namespace vlback {

// What one preventative-care situation screen shows: its advice page, the model field
// that remembers its mode (true: the advice, false: the exercises), its collection of
// exercise thumbnails, and how far above the screen's top its cloud band starts.
struct Situation {
  std::string_view advicePage;
  bool Model::*infoMode;
  Assets::ThumbCollection Assets::*thumbs;
  int cloudsOffset;  // design pixels, times the scale
};

// The behaviour the five situation screens share: a switch under the header between a
// scrolling page of advice and a grid of the exercises that suit the situation; the
// mode is remembered in the model for the next visit, and an exercise opened from the
// grid comes back here.
class PreventionSituation : public VLScreen {
 public:
  static constexpr const char* SWITCH_INFO = "prevSwitch_overview";
  static constexpr const char* SWITCH_EXERCISES = "prevSwitch_exercises";

  explicit PreventionSituation(const Situation& situation);

  void loadExercise(const Model::ExercisePtr& exercise);

 protected:
  void createBG() override;
  void initContent() override;
  void defferedStart() override;
  void onDisplayModeChange(bool isInfo) override;

 private:
  void renderDisplayMode();
  void renderInfoView();
  void renderExerciseGridList();
  void onGridListChanged(const Assets::ThumbRecord& picked);
  bool& infoMode() const { return model->*situation_.infoMode; }

  Situation situation_;
  kit::ScrollText* infoView_ = nullptr;
  kit::List* grid_ = nullptr;
};

}  // namespace vlback
