#pragma once

#include <functional>
#include <string>

namespace vlback {

// What the model takes from the application root, filled by the shell before
// Model::getInstance() (it lives in the AppLifetime). The exercise step of the model
// calls the three graphics steps at their fixed points; a step left empty is logged and
// skipped, so the model runs without the engine (tests, tools).
struct AppRoot {
  std::string platform = "other";  // one of Main's platform constants

  std::function<void()> registerExerciseAnimations;  // make every animation clip creatable by its animID
  std::function<void()> initExGrid;                  // Assets::getInstance(), then its initExGrid()
  std::function<void()> createVideoThumbs;           // make the "BMP" thumbnails creatable by name
};

}  // namespace vlback
