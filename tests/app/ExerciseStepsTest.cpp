#include <gtest/gtest.h>

#include <string>

#include "app/AppFixture.h"
#include "app/AppLifetime.h"
#include "app/GraphicsLibrary.h"
#include "app/Model.h"

using vlback::GraphicsLibrary;
using vlback::Model;

TEST(ExerciseSteps, NothingIsCreatableByNameBeforeTheExerciseStepRegistersIt) {
  vlback::AppLifetime lifetime;
  GraphicsLibrary& library = GraphicsLibrary::instance();
  auto clip = library.createClip("CatsPose");
  ASSERT_FALSE(clip.ok());
  EXPECT_NE(clip.error().find("CatsPose"), std::string::npos);
  EXPECT_FALSE(library.createBitmap("CatsPoseBMP").ok());

  // The two registrations are separate: clips do not make the thumbnails creatable.
  EXPECT_GT(library.registerAnimations(), 0u);
  EXPECT_TRUE(library.hasClip("CatsPose"));
  EXPECT_FALSE(library.hasBitmap("CatsPoseBMP"));
  EXPECT_GT(library.createVideoThumbs(), 0u);
  EXPECT_TRUE(library.hasBitmap("CatsPoseBMP"));

  // Names are exact: a thumbnail is no clip, an animation needs its "BMP" suffix as a bitmap.
  for (const char* wrong : {"CatsPoseBMP", "catspose", "", "../clips/CatsPose"})
    EXPECT_FALSE(library.createClip(wrong).ok()) << wrong;
  for (const char* wrong : {"CatsPose", "CatsPoseBMP.png", "NoSuchExerciseBMP"})
    EXPECT_FALSE(library.createBitmap(wrong).ok()) << wrong;
}

TEST(ExerciseSteps, TheLaunchMakesEveryExercisesClipAndThumbnailCreatableByItsAnimID) {
  LaunchedApp launched("iphone5");
  launched.launchAndBuild();
  GraphicsLibrary& library = GraphicsLibrary::instance();

  const auto& exercises = Model::getInstance().exercises_arr;
  ASSERT_EQ(exercises.size(), 20u);
  for (const Model::ExercisePtr& exercise : exercises) {
    SCOPED_TRACE(exercise->animID);
    auto clip = library.createClip(exercise->animID);
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_GT(clip.value().width(), 0);
    EXPECT_FALSE(clip.value().frames().empty());
    auto thumb = library.createBitmap(exercise->animID + "BMP");
    ASSERT_TRUE(thumb.ok()) << thumb.error();
    EXPECT_GT(thumb.value().width, 0);
    EXPECT_GT(thumb.value().height, 0);
  }

  // Each creation is a copy of its own: moving one clip's frame leaves the next one's alone.
  auto first = library.createClip("CatsPose");
  auto second = library.createClip("CatsPose");
  ASSERT_TRUE(first.ok() && second.ok());
  if (first.value().frames().size() > 1) {
    ASSERT_TRUE(first.value().showFrame(std::size_t{1}).ok());
    EXPECT_NE(first.value().currentFrame(), second.value().currentFrame());
  }
}
