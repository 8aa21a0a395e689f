// The exercise detail where a driver script cannot reach: a reminder record that is
// missing, and the longest title on a narrow screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Main.h"
#include "app/Model.h"
#include "harness/DisplayInspector.h"
#include "harness/Driver.h"
#include "host/Application.h"
#include "kit/Header.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"

namespace {

// Launches the app on one device profile and leaves it with one exercise selected, ready for `show
// exercise`. The exercise library is shown first, and only then is the list searched by name. A
// name that matches nothing leaves the selection as it was.
struct OpenExercise {
  OpenExercise(const char* profile, const char* name) {
    auto options = harness::DriveOptions::parse({"--device", profile});
    EXPECT_TRUE(options.ok());
    auto made = harness::Driver::create(std::move(options).value());
    EXPECT_TRUE(made.ok());
    driver = std::move(made).value();
    EXPECT_TRUE(driver->launch().ok());
    run("wait 150");
    run("show exercises");
    run("wait 400");
    // Borrowed from the running app's root, so it can be used only while `driver` is alive.
    model = driver->app().root()->model;
    for (const auto& exercise : model->exercises_arr) {
      if (exercise->name == name) model->selectedExerciseVO = exercise;
    }
  }
  void run(const std::string& line) {
    std::ostringstream ignored;
    EXPECT_TRUE(driver->run(line, ignored).ok()) << line;
  }
  std::string output(const std::string& line) {
    std::ostringstream out;
    EXPECT_TRUE(driver->run(line, out).ok()) << line;
    return out.str();
  }
  // Searches the active screen, which must hold exactly one header. The predicate has already
  // proved the type, so the `static_cast` holds, and `at(0)` throws if the search found none.
  const kit::Header& header() {
    const auto found = driver->inspector().findAll(
        *driver->app().root()->nav->activeScreen(),
        [](const engine::DisplayObject& o) { return dynamic_cast<const kit::Header*>(&o) != nullptr; });
    EXPECT_EQ(found.size(), 1u);
    return static_cast<const kit::Header&>(*found.at(0));
  }

  std::unique_ptr<harness::Driver> driver;
  vlback::Model* model = nullptr;
};

TEST(ExerciseScreen, AnExerciseWithoutAReminderRecordGetsOneWhenItsButtonIsPressedSavedOnApply) {
  OpenExercise open("android-phone", "Arm Swings");
  // Takes away the record the app had for this exercise. The checks below expect the new one under
  // the same key, 3.
  open.model->notifications_dict.erase(3);
  open.run("show exercise");
  open.run("wait 300");
  EXPECT_EQ(open.model->notifications_dict.count(3), 0u) << "made before it was asked for";
  open.run("tap-name reminder");
  ASSERT_EQ(open.model->notifications_dict.count(3), 1u);
  const vlback::NotificationVO& made = open.model->notifications_dict.at(3);
  EXPECT_FALSE(made.isOn);
  EXPECT_EQ(made.exID, "ArmSwings");
  EXPECT_EQ(made.title, "Arm Swings");
  EXPECT_EQ(made.fireDateHH.size(), 2u);
  EXPECT_EQ(made.fireDateMM.size(), 2u);
  open.run("tap Set reminder");
  // The hour must follow the exercise id directly in the saved text. With an hour of "09" the
  // search is for `"exID":"ArmSwings","fireDateHH":"09`, so it also proves that the stored hour is
  // the one in the model.
  EXPECT_NE(open.output("store").find("\"exID\":\"ArmSwings\",\"fireDateHH\":\"" + made.fireDateHH),
            std::string::npos);
  EXPECT_TRUE(open.model->notifications_dict.at(3).isOn);
}

TEST(ExerciseScreen, TheLongestTitleWrapsOnlyBelow550Pixels) {
  for (const auto& [profile, wraps] : {std::pair{"android-small", true}, std::pair{"iphone5", false}}) {
    SCOPED_TRACE(profile);
    OpenExercise open(profile, "Head, Arms and Trunk Rotation");
    open.run("show exercise");
    open.run("wait 16");
    const kit::Header& header = open.header();
    EXPECT_EQ(header.title(), "Head, Arms and Trunk Rotation");
    EXPECT_EQ(header.titleLabel().wordWrap(), wraps);
  }
  // The counterpart: a short title on the same narrow device stays on one line, so width alone
  // does not cause the wrap.
  OpenExercise other("android-small", "Arm Swings");
  other.run("show exercise");
  other.run("wait 16");
  EXPECT_FALSE(other.header().titleLabel().wordWrap());
}

}  // namespace
