// Every screen on a phone, a tablet and the desktop: each visible control that takes
// input has a name, and whatever takes a tap can also be reached with the keyboard.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "engine/Engine.h"
#include "engine/SimpleButton.h"
#include "engine/Stage.h"
#include "host/Application.h"
#include "host/DisplayInspector.h"
#include "host/DriveOptions.h"
#include "host/Driver.h"
#include "kit/Button.h"
#include "kit/Control.h"

namespace {

using host::DisplayInspector;

// What a shown, touchable object lacks: a name where it takes input, or a way in by
// the keyboard where only its picture takes the tap.
void lint(const engine::DisplayObject& object, bool inFocusable, const std::string& where,
          std::vector<std::string>& problems) {
  if (!object.visible() || !object.touchable()) return;
  const engine::Rect box = object.boundsIn(nullptr);
  const auto describe = [&](const char* what) {
    std::ostringstream out;
    out << where << ": " << DisplayInspector::kindOf(object) << " name=" << object.name() << " at "
        << static_cast<int>(box.x) << "," << static_cast<int>(box.y) << " " << what;
    problems.push_back(out.str());
  };
  if (const auto* control = dynamic_cast<const kit::Control*>(&object)) {
    const bool takesInput = control->isFocusable() || dynamic_cast<const kit::Button*>(control);
    if (takesInput && control->enabled() && control->accessibleName().empty()) describe("has no name");
    if (dynamic_cast<const kit::Button*>(control) && control->enabled() && !control->isFocusable() &&
        !inFocusable)
      describe("cannot be reached by Tab");
    inFocusable = inFocusable || control->isFocusable();
  }
  if (dynamic_cast<const engine::SimpleButton*>(&object) && !inFocusable)
    describe("cannot be reached by Tab");
  if (const auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      lint(container->childAt(i), inFocusable, where, problems);
  }
}

class AccessibleNames : public ::testing::TestWithParam<const char*> {};

TEST_P(AccessibleNames, EveryControlThatTakesInputHasANameOnEveryScreen) {
  auto options = host::DriveOptions::parse({"--device", GetParam()});
  ASSERT_TRUE(options.ok());
  auto made = host::Driver::create(std::move(options).value());
  ASSERT_TRUE(made.ok());
  auto driver = std::move(made).value();
  ASSERT_TRUE(driver->launch().ok());
  std::ostringstream ignored;
  const auto run = [&](const std::string& line) {
    const platform::Status ran = driver->run(line, ignored);
    EXPECT_TRUE(ran.ok()) << line << ": " << (ran.ok() ? "" : ran.error());
  };
  std::vector<std::string> problems;
  const auto check = [&](const std::string& where) {
    lint(driver->app().engine().stage(), false, where, problems);
  };
  run("wait 166");
  check("the disclaimer");
  run("tap I Accept");
  std::size_t screens = 0;
  for (const vlback::ScreenTable::Entry& entry : vlback::ScreenTable::entries()) {
    run("show " + std::string(entry.id));
    // Past the deferred start, the dashboard's graph and the home menu's tip.
    run("wait 1000");
    check(std::string(entry.id));
    ++screens;
  }
  EXPECT_EQ(screens, 24u);
  // The parts that only show on the way: a pop-up, the video view, an open picker list.
  run("show exercise");
  run("wait 300");
  run("tap-name reminder");
  check("the reminder settings");
  run("key tab");
  run("key tab");
  run("key enter");
  check("an open picker list");
  run("key escape");
  run("key escape");
  run("tap-name switch");
  check("the exercise's video view");
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Devices, AccessibleNames, ::testing::Values("iphone5", "ipad-retina", "desktop"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
