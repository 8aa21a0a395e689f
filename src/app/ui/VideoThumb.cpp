/*
 * Builds a tappable tile from one exercise, which must not be null: the icon is what shows, and
 * the button over it passes touches to the tile's own onTriggered, which hands the exercise to the
 * callback.
 */
#include "app/ui/VideoThumb.h"

#include "app/Assets.h"
#include "app/Main.h"
#include "engine/Image.h"
#include "engine/SimpleButton.h"
#include "kit/Notify.h"

namespace vlback {

VideoThumb::VideoThumb(Model::ExercisePtr exercise, Callback callback)
    : exercise_(std::move(exercise)), callback_(std::move(callback)) {
  setName(exercise_->animID);
  setAccessibleName(exercise_->name);
  auto icon = Assets::getIconImageByID(exercise_->animID, Main::SCALE);
  icon->setTouchable(false);
  // Read before the icon is moved into the child list, as the pointer is null afterwards.
  const engine::Texture* picture = icon->texture();
  addChild(std::move(icon));
  // Drawn with no alpha: only its size and its touches count.
  auto button = std::make_unique<engine::SimpleButton>(picture);
  button->setScale(static_cast<float>(Main::SCALE));
  button->setAlpha(0);
  onTriggered = [this] {
    if (auto tapped = callback_) tapped(exercise_);
  };
  button->onTriggered = [this] { kit::notify(onTriggered); };
  addChild(std::move(button));
}

}  // namespace vlback
