#pragma once

#include <functional>
#include <memory>

#include "app/Model.h"
#include "kit/ActionArea.h"

namespace engine {
class SimpleButton;
}

namespace vlback {

// One exercise's icon as a tile that opens it: the icon at the global scale, with an
// invisible button of the same size over it. Named after the exercise's animID, and
// called by the exercise's name; Enter opens it as a tap does.
class VideoThumb : public kit::ActionArea {
 public:
  using Callback = std::function<void(const Model::ExercisePtr&)>;

  VideoThumb(Model::ExercisePtr exercise, Callback callback);

  const Model::ExercisePtr& exercise() const { return exercise_; }

 private:
  Model::ExercisePtr exercise_;
  Callback callback_;
};

}  // namespace vlback
