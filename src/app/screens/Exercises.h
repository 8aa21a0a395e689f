#pragma once

#include <string>

#include "app/Model.h"
#include "app/screens/VLScreen.h"

namespace kit {
class List;
}

namespace vlback {

// Every exercise, as a list of names or a grid of icons. Each presentation is made the
// first time it is shown and afterwards only shown and hidden.
class Exercises : public VLScreen {
 public:
  Exercises();

 protected:
  void createBG() override { createWhiteBG(); }
  void initContent() override;
  void defferedStart() override;
  void onDisplayModeChange(bool listMode) override;

 private:
  void renderList();
  void renderGridList();
  void placeView(kit::List& view) const;
  void loadExercise(const Model::ExercisePtr& exercise);

  kit::List* list_ = nullptr;
  kit::List* grid_ = nullptr;
};

}  // namespace vlback
