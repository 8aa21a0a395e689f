#include "app/screens/Exercise.h"

#include "app/Model.h"

namespace vlback {

Exercise::Exercise() : VLScreen(exerciseName(), "Back") {
  theme = "orange";
  useContainers = false;
  createTerms = true;
}

std::string Exercise::exerciseName() {
  const auto& selected = Model::getInstance().selectedExerciseVO;
  return selected ? selected->name : std::string();
}

}  // namespace vlback
