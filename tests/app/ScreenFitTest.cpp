// Screens fit the devices: nothing the user must read runs under the footer or off the
// screen, pictures stand inside their scenes, and neighbours do not overlap. Checked on
// the phones, the tablet and the desktop window the application is looked at on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "engine/DisplayObject.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "harness/DisplayInspector.h"
#include "harness/Driver.h"
#include "host/Application.h"
#include "kit/Header.h"
#include "kit/ItemRenderer.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollContainer.h"

namespace {

// Every test below launches a new Device for each of these names, so a layout must hold from a 480
// x 800 screen at scale 0.8 up to 2048 x 1536 at scale 1.3. A name added here is run through all
// the tests.
const char* const PROFILES[] = {"iphone5", "android-small", "ipad-retina", "iphone4", "desktop"};

// One launched application on one emulated device, with lookups over what is shown on its stage.
// The constructor launches, waits, dumps the tree and only then takes the root and its model. It
// uses EXPECT_ because the ASSERT_ macros of gtest return from the function and cannot stand in a
// constructor.
struct Device {
  explicit Device(const char* profile) {
    auto options = harness::DriveOptions::parse({"--device", profile});
    EXPECT_TRUE(options.ok());
    auto made = harness::Driver::create(std::move(options).value());
    EXPECT_TRUE(made.ok());
    driver = std::move(made).value();
    EXPECT_TRUE(driver->launch().ok());
    run("wait 150");
    run("tree");  // names the atlas regions for regionOf
    main = driver->app().root();
    model = main->model;
  }
  // Sends one driver command and drops its output. A failing command marks the test as failed and
  // prints the line, but the test goes on, so later checks may fail as a result.
  void run(const std::string& line) {
    std::ostringstream ignored;
    EXPECT_TRUE(driver->run(line, ignored).ok()) << line;
  }
  engine::DisplayObject& screen() const { return *main->nav->activeScreen(); }
  // Searches from the stage, not from the active screen, so popups are found as well. The pointers
  // belong to the display tree; the tests look objects up again after each change of screen
  // instead of keeping them.
  std::vector<engine::DisplayObject*> shown(const std::function<bool(const engine::DisplayObject&)>& match) {
    return driver->inspector().findAll(driver->app().engine().stage(), [&](const engine::DisplayObject& o) {
      return harness::DisplayInspector::isShown(o) && match(o);
    });
  }
  std::vector<engine::DisplayObject*> texts() {
    return shown([](const engine::DisplayObject& o) {
      return dynamic_cast<const kit::Label*>(&o) && !harness::DisplayInspector::textOf(o).empty();
    });
  }
  engine::DisplayObject* region(const std::string& name) {
    const auto found =
        shown([&](const engine::DisplayObject& o) { return driver->inspector().regionOf(o) == name; });
    return found.empty() ? nullptr : found.front();
  }
  // Matches the start of the name, so "exAnimFrame" also finds a name with something after it. The
  // first match is returned, or null when nothing shown fits.
  engine::DisplayObject* named(const std::string& name) {
    const auto found = shown([&](const engine::DisplayObject& o) { return o.name().rfind(name, 0) == 0; });
    return found.empty() ? nullptr : found.front();
  }
  const kit::Header* header() {
    const auto found =
        shown([](const engine::DisplayObject& o) { return dynamic_cast<const kit::Header*>(&o); });
    return found.empty() ? nullptr : static_cast<const kit::Header*>(found.front());
  }

  std::unique_ptr<harness::Driver> driver;
  // Borrowed from the application that the driver runs, so neither pointer may outlive the driver.
  vlback::Main* main = nullptr;
  vlback::Model* model = nullptr;
};

// Bounds in one common space, so that objects with different parents can be compared.
engine::Rect global(const engine::DisplayObject& o) {
  return o.boundsIn(nullptr);
}

// Strict comparisons: boxes that only share an edge, such as x 0 to 10 and x 10 to 20, do not
// overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Walks up from the parent, so an object that is itself a scroller does not count as its own.
// Gives the nearest scroller, or null for an object outside any.
const kit::ScrollContainer* scrollerAround(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = o.parent(); p; p = p->parent()) {
    if (auto* s = dynamic_cast<const kit::ScrollContainer*>(p)) return s;
  }
  return nullptr;
}

// Compared with the whole text of a label. If the wording in the application changes, the footer
// is no longer found and the exercise test stops at its null check.
const std::string FOOTER = "All back pain information and exercises are supplied by the charity Kestwell.";

TEST(ScreenFit, EveryExerciseReadsAboveTheFooterWithItsFigureInsideTheScene) {
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    Device device(profile);
    ASSERT_FALSE(device.model->exercises_arr.empty());
    for (const auto& exercise : device.model->exercises_arr) {
      SCOPED_TRACE(exercise->name);
      // The exercise travels through the model, as the show command carries no argument for it, so
      // it must be set first.
      device.model->selectedExerciseVO = exercise;
      device.run("show exercise");
      device.run("wait 16");
      engine::DisplayObject* footer = nullptr;
      for (engine::DisplayObject* t : device.texts()) {
        if (harness::DisplayInspector::textOf(*t) == FOOTER) footer = t;
      }
      ASSERT_NE(footer, nullptr);
      const float footerTop = global(*footer).y;
      // The footer itself must end on the screen, or text standing above it could still be out of
      // view.
      EXPECT_LE(global(*footer).y + global(*footer).height, static_cast<float>(device.main->hei));
      for (engine::DisplayObject* t : device.texts()) {
        if (t == footer) continue;
        // Text in a scrolling area may run on inside it; the area itself ends above.
        const kit::ScrollContainer* view = scrollerAround(*t);
        const engine::Rect r = view ? global(*view) : global(*t);
        EXPECT_LE(r.y + r.height, footerTop) << harness::DisplayInspector::textOf(*t);
      }
      const engine::DisplayObject* scene = device.region("exTop");
      const engine::DisplayObject* figure = device.named("exAnimFrame");
      ASSERT_NE(scene, nullptr);
      ASSERT_NE(figure, nullptr);
      const engine::Rect s = global(*scene);
      const engine::Rect f = global(*figure);
      // Only top and bottom are compared here; the figure's horizontal place is left open.
      EXPECT_GE(f.y, s.y);
      EXPECT_LE(f.y + f.height, s.y + s.height);
      const engine::DisplayObject* text = device.named("instructions");
      ASSERT_NE(text, nullptr);
      EXPECT_GE(global(*text).y, s.y + s.height);
      // The title, wrapped or not, keeps clear of the reminder button.
      const kit::Header* header = device.header();
      const engine::DisplayObject* reminder = device.named("reminder");
      ASSERT_NE(header, nullptr);
      // The reminder button is optional: where none is shown there is nothing to keep clear of.
      if (reminder) {
        EXPECT_FALSE(overlap(global(header->titleLabel()), global(*reminder)));
      }
    }
  }
}

TEST(ScreenFit, HomeSharesBelowItsLastMenuButtonAndAboveTheBottom) {
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    Device device(profile);
    device.run("show home");
    device.run("wait 400");
    const engine::DisplayObject* share = nullptr;
    const engine::DisplayObject* last = nullptr;
    for (engine::DisplayObject* t : device.texts()) {
      const std::string text = harness::DisplayInspector::textOf(*t);
      if (text.rfind("Share this app", 0) == 0) share = t;
      // The label's parent is taken as the button, so the checks below use the whole button and
      // not just its text.
      if (text == "Information and glossary") last = t->parent();
    }
    ASSERT_NE(share, nullptr);
    ASSERT_NE(last, nullptr);
    const engine::Rect s = global(*share);
    const engine::Rect button = global(*last);
    EXPECT_GE(s.y, button.y + button.height);
    EXPECT_LE(s.y + s.height, static_cast<float>(device.main->hei));
    // The share buttons beside the label stand clear of the menu too.
    for (const engine::DisplayObject* b : device.shown([&](const engine::DisplayObject& o) {
           const std::string region = device.driver->inspector().regionOf(o);
           return region == "Ico_FBColor" || region == "Ico_Twitter";
         })) {
      EXPECT_FALSE(overlap(global(*b), button));
      EXPECT_LE(global(*b).y + global(*b).height, static_cast<float>(device.main->hei));
    }
  }
}

TEST(ScreenFit, LabelsBesidePickersKeepClearOfThem) {
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    Device device(profile);
    // Looks for an exact text among the labels shown at the time of the call, so it serves the
    // reminder popup first and the search screen after it.
    const auto labelled = [&](const std::string& text) -> engine::DisplayObject* {
      for (engine::DisplayObject* t : device.texts()) {
        if (harness::DisplayInspector::textOf(*t) == text) return t;
      }
      return nullptr;
    };
    // Picks the exercise by name before its screen is shown; the reminder button tapped below
    // belongs to that screen.
    for (const auto& exercise : device.model->exercises_arr) {
      if (exercise->name == "Arm Swings") device.model->selectedExerciseVO = exercise;
    }
    device.run("show exercise");
    device.run("wait 300");
    device.run("tap-name reminder");
    device.run("wait 100");
    const engine::DisplayObject* setTime = labelled("Set Time");
    const engine::DisplayObject* hours = device.named("hours");
    ASSERT_NE(setTime, nullptr);
    ASSERT_NE(hours, nullptr);
    EXPECT_FALSE(overlap(global(*setTime), global(*hours)));
    // The popup is closed before the next screen, so its labels and pickers do not mix with those
    // looked up there.
    device.run("tap-name close");

    device.run("show practitioner_search");
    device.run("wait 400");
    for (const char* text : {"Range:", "Membership:", "Specialty:"}) {
      SCOPED_TRACE(text);
      const engine::DisplayObject* label = labelled(text);
      ASSERT_NE(label, nullptr);
      const engine::Rect l = global(*label);
      // The control across from the label's middle starts a clear gap after it.
      const auto controls = device.shown([&](const engine::DisplayObject& o) {
        // Keeps pickers that start right of the label's left edge and cross its middle line. For a
        // label at y 100 and 30 high the middle is 115: a picker from 90 to 140 counts, while one
        // 200 high is dropped, as it reaches the limit of 90.
        if (!dynamic_cast<const kit::PickerList*>(&o)) return false;
        const engine::Rect c = global(o);
        return c.x > l.x && c.y <= l.y + l.height / 2 && c.y + c.height >= l.y + l.height / 2 &&
               c.height < 3 * l.height;
      });
      ASSERT_FALSE(controls.empty());
      float nearest = 1e9f;
      // Several pickers may stand in the row; the one furthest left decides the gap. The start
      // value lies beyond any screen.
      for (const engine::DisplayObject* c : controls) nearest = std::min(nearest, global(*c).x);
      // The gap grows with the device: 6.4 at scale 0.8 and 10.4 at scale 1.3. SCALE belongs to
      // the class and not to one Main, so it is read while this device is the one running.
      EXPECT_GE(nearest - (l.x + l.width), 8.f * static_cast<float>(vlback::Main::SCALE));
    }
  }
}

// Every grid of exercise pictures stands centred in its list, two columns at least.
TEST(ScreenFit, ExerciseGridsAreCentredWithTwoColumnsAtLeast) {
  for (const char* profile : PROFILES) {
    SCOPED_TRACE(profile);
    Device device(profile);
    // Checks the one grid shown now. An ASSERT_ in here leaves only the lambda, so the second
    // place is still checked after a failure in the first.
    const auto check = [&](const char* where) {
      SCOPED_TRACE(where);
      const auto lists = device.shown([](const engine::DisplayObject& o) {
        const auto* list = dynamic_cast<const kit::List*>(&o);
        return list && list->hasStyleName(vlback::Assets::EXERCISE_GRID_LIST);
      });
      ASSERT_EQ(lists.size(), 1u);
      const auto* list = static_cast<const kit::List*>(lists.front());
      const engine::Rect area = global(*list);
      std::set<float> columns;
      float left = 1e9f, right = -1e9f;
      for (std::size_t i = 0; i < list->items().size(); ++i) {
        const kit::DefaultListItemRenderer* tile = list->rendererFor(i);
        // An item may have no tile to measure; such items are skipped.
        if (!tile) continue;
        const engine::Rect r = global(*tile);
        // Tiles in one column share their left edge, so the number of distinct x values is the
        // number of columns.
        columns.insert(r.x);
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
      }
      EXPECT_GE(columns.size(), 2u);
      // The space left of the first column must equal the space right of the last. In a list from
      // 0 to 640, tiles from 21 to 620 leave 21 and 20, which is within the tolerance.
      EXPECT_NEAR(left - area.x, area.x + area.width - right, 1.5);
    };
    device.run("show exercises");
    device.run("wait 400");
    // The grid is looked for only after this tap on the view switch; the prevention screen below
    // needs a tap of the same sort.
    device.run("tap-name switch");
    device.run("wait 100");
    check("library");
    device.run("show prevention_office");
    device.run("wait 400");
    device.run("tap-tex prevSwitch_overview");
    device.run("wait 100");
    check("prevention");
  }
}

}  // namespace
