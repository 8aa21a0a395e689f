#include "app/screens/ExercisesPlan.h"

namespace vlback {

ExercisesPlan::ExercisesPlan() : VLScreen("Exercise plan", "Back") {}

}  // namespace vlback
