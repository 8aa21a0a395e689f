#pragma once

#include <string>
#include <string_view>

#include "app/Model.h"
#include "app/screens/VLScreen.h"

namespace vlback {

// The exercises chosen for the marked pain areas: one heading and grid of thumbnails per
// area, the second arm or leg left out.
class ExercisesPlan : public VLScreen {
 public:
  static constexpr const char* TOP_TEXT =
      "There are simple things you can do to reduce the chances of developing back pain.";
  static constexpr const char* GROUP_PREFIX = "Exercises for ";

  ExercisesPlan();

  // The area name the plan shows for a pain locator spot id, or the empty text.
  static std::string resolvePainAreaName(std::string_view spotId);
  // The area number of a spot id ("id_6" -> 6); -1 when it has none.
  static int painAreaNumber(std::string_view spotId);

 protected:
  void initContent() override;

 private:
  void loadExercise(const Model::ExercisePtr& exercise);
};

}  // namespace vlback
