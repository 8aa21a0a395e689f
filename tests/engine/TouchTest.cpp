/*
 * Drives a TouchProcessor over a small Stage with presses, moves and releases, and checks which
 * object each touch reaches. The TouchTest fixture puts a listener on the stage, the panel and
 * both quads, and each one appends a listener:target:phase string to one shared list, so a test
 * reads the delivery order straight from it. The ButtonTest fixture holds a SimpleButton instead
 * and counts its triggers. A touch is begun first, then moved and ended under the same id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Quad.h"
#include "engine/SimpleButton.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TouchEvent.h"
#include "engine/TouchProcessor.h"

namespace engine {
namespace {

// A stage 200 x 200 with a panel at (50, 50) scaled by 2 holding two overlapping
// 20 x 20 quads: "back" at (0, 0) and "front" at (10, 0), in panel space.
class TouchTest : public ::testing::Test {
 protected:
  // In stage space back covers x 50 to 90 and front x 70 to 110, as the panel doubles lengths: 50
  // + 2 × 10 = 70. They overlap from 70 to 90.
  TouchTest() {
    panel = &stage.addChild(std::make_unique<DisplayObjectContainer>());
    panel->setName("panel");
    panel->setPosition(50, 50);
    panel->setScale(2);
    back = &panel->addChild(std::make_unique<Quad>(20, 20));
    back->setName("back");
    front = &panel->addChild(std::make_unique<Quad>(20, 20));
    front->setName("front");
    front->setX(10);
    for (DisplayObject* o : std::vector<DisplayObject*>{&stage, panel, back, front}) {
      subs.push_back(o->addTouchListener([this, o](TouchEvent& e) {
        // The target is null once it has been disposed of in the middle of a dispatch, and is then
        // written as a question mark. Names are read when the event arrives, so the stage can be
        // named after its listener is added.
        heard.push_back(o->name() + ":" + (e.target() ? e.target()->name() : "?") + ":" + phase(e.phase()));
        if (o->name() == stopAt) e.stopPropagation();
      }));
    }
    stage.setName("stage");
  }

  static const char* phase(TouchPhase p) {
    return p == TouchPhase::Began ? "began" : p == TouchPhase::Moved ? "moved" : "ended";
  }

  void tap(Point p) {
    touches.begin(1, p);
    touches.end(1, p);
  }

  Stage stage{200, 200};
  TouchProcessor touches{stage};
  DisplayObjectContainer* panel;
  Quad* back;
  Quad* front;
  std::vector<platform::Subscription> subs;
  std::vector<std::string> heard;
  std::string stopAt;
};

TEST_F(TouchTest, HitTestFindsTheTopmostVisibleTouchableObject) {
  struct Case {
    Point at;
    const char* expected;
    std::function<void()> setup;
  };
  // Points are in stage space. (75, 55) is (12.5, 2.5) in the panel, inside both quads; (110, 55)
  // is (30, 2.5), right on front's edge at 10 + 20. The clip rectangle is in panel space: x from
  // 10 to 30 lets (75, 55) through and cuts off (55, 55), which is at x 2.5.
  const std::vector<Case> cases = {
      {{55, 55}, "back", [] {}},
      {{75, 55}, "front", [] {}},  // the overlap: front is on top
      {{75, 55}, "back", [this] { front->setVisible(false); }},
      {{75, 55}, "back", [this] { front->setTouchable(false); }},
      {{75, 55}, "stage", [this] { panel->setTouchable(false); }},  // the whole subtree
      {{75, 55}, "stage", [this] { panel->setVisible(false); }},
      {{50, 50}, "back", [this] { front->setScaleX(0); }},  // squashed to nothing
      {{105, 55}, "front", [] {}},
      {{110, 55}, "stage", [] {}},  // right edge is outside: bounds are half-open
      {{75, 55},
       "front",
       [this] {
         panel->setClipRect(Rect{10, 0, 20, 20});
       }},
      {{55, 55},
       "stage",
       [this] {
         panel->setClipRect(Rect{10, 0, 20, 20});
       }},                   // clipped away
      {{-1, 5}, "", [] {}},  // off the stage
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so whatever an earlier setup changed is put back first.
    panel->setVisible(true);
    panel->setTouchable(true);
    panel->setClipRect(std::nullopt);
    front->setVisible(true);
    front->setTouchable(true);
    front->setScaleX(1);
    c.setup();
    DisplayObject* hit = stage.hitTest(c.at);
    EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.at.x << "," << c.at.y;
  }
}

TEST_F(TouchTest, EveryPhaseGoesToThePressTargetAndBubblesToTheStage) {
  touches.begin(1, {75, 55});
  touches.move(1, {150, 150});  // far away: still the front quad's touch
  touches.end(1, {150, 150});
  EXPECT_EQ(heard,
            (std::vector<std::string>{"front:front:began", "panel:front:began", "stage:front:began",  //
                                      "front:front:moved", "panel:front:moved", "stage:front:moved",  //
                                      "front:front:ended", "panel:front:ended", "stage:front:ended"}));
  EXPECT_EQ(touches.activeCount(), 0u);
}

TEST_F(TouchTest, AListenerCanStopTheBubbling) {
  stopAt = "panel";
  tap({55, 55});
  EXPECT_EQ(heard, (std::vector<std::string>{"back:back:began", "panel:back:began", "back:back:ended",
                                             "panel:back:ended"}));
}

TEST_F(TouchTest, TheEventGivesTheTouchInEachListenersSpace) {
  std::vector<Point> seen;
  auto s1 = front->addTouchListener([&](TouchEvent& e) { seen.push_back(e.location()); });
  auto s2 = panel->addTouchListener([&](TouchEvent& e) { seen.push_back(e.location()); });
  // (80, 60) is ((80 - 50) / 2, (60 - 50) / 2) = (15, 5) in the panel; front starts at x 10 there,
  // which leaves (5, 5). Front hears it first, as the target.
  touches.begin(1, {80, 60});
  EXPECT_EQ(seen, (std::vector<Point>{{5, 5}, {15, 5}}));
}

TEST_F(TouchTest, ATouchIsATapUntilItStraysBeyondTheThreshold) {
  struct Case {
    std::vector<Point> path;  // after the press at (100, 100)
    bool tap;
  };
  const std::vector<Case> cases = {
      {{{100, 100}}, true},
      {{{106, 108}}, true},               // 10 away: on the threshold
      {{{111, 100}}, false},              // beyond it
      {{{130, 100}, {100, 100}}, false},  // a drag that comes back is no tap
  };
  for (const Case& c : cases) {
    bool tapAtEnd = false;
    auto s = stage.addTouchListener([&](TouchEvent& e) {
      if (e.phase() == TouchPhase::Ended) tapAtEnd = e.touch().isTap();
    });
    touches.begin(7, {100, 100});
    // All points but the last are moves and the last is the release, so a path of one point has no
    // move and the release itself must be measured against the press.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) touches.move(7, c.path[i]);
    touches.end(7, c.path.back());
    EXPECT_EQ(tapAtEnd, c.tap) << c.path.back().x;
  }
}

TEST_F(TouchTest, ASecondFingerIsIgnoredUnlessMultitouchIsOn) {
  touches.begin(1, {55, 55});
  touches.begin(2, {75, 55});
  EXPECT_EQ(touches.activeCount(), 1u);
  touches.cancelAll();
  touches.setMultitouch(true);
  touches.begin(1, {55, 55});
  touches.begin(2, {75, 55});
  EXPECT_EQ(touches.activeCount(), 2u);
}

TEST_F(TouchTest, AListenerMayDisposeOfTheTargetAndItsAncestors) {
  auto s = back->addTouchListener([this](TouchEvent& e) {
    if (e.phase() == TouchPhase::Ended) stage.removeChild(*panel);  // disposes back too
  });
  tap({55, 55});
  // The stage still hears the end; the disposed objects are skipped.
  EXPECT_EQ(heard.back(), "stage:?:ended");
  EXPECT_EQ(stage.numChildren(), 0u);
}

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    auto b = std::make_unique<SimpleButton>(up.get(), down.get());
    b->setPosition(10, 10);
    b->onTriggered = [this] { ++triggered; };
    button = &stage.addChild(std::move(b));
  }
  // The button is given bare pointers to the textures, which therefore stand above the stage:
  // members are destroyed in reverse order, so the button goes first.
  std::unique_ptr<Texture> up = Texture::fromBitmap(Bitmap(40, 20));
  std::unique_ptr<Texture> down = Texture::fromBitmap(Bitmap(40, 20));
  Stage stage{100, 100};
  TouchProcessor touches{stage};
  SimpleButton* button;
  int triggered = 0;
};

TEST_F(ButtonTest, TriggersOnlyWhenTheTouchEndsInsideAndShowsDownWhileOver) {
  // The button covers x 10 to 50 and y 10 to 30, the size of its textures, so (80, 80) is outside
  // and (45, 25) inside.
  touches.begin(1, {20, 20});
  EXPECT_TRUE(button->isDown());
  touches.move(1, {80, 80});
  EXPECT_FALSE(button->isDown());
  touches.end(1, {80, 80});
  EXPECT_EQ(triggered, 0);

  touches.begin(1, {20, 20});
  touches.move(1, {80, 80});
  touches.move(1, {45, 25});  // back inside
  EXPECT_TRUE(button->isDown());
  touches.end(1, {45, 25});
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(triggered, 1);

  button->setEnabled(false);
  touches.begin(1, {20, 20});
  touches.end(1, {20, 20});
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, ACancelledTouchReleasesTheButtonWithoutTriggering) {
  bool cancelledSeen = false;
  // Overwritten by each event, so it tells of the last one heard, the cancellation.
  auto s = stage.addTouchListener([&](TouchEvent& e) { cancelledSeen = e.touch().cancelled(); });
  touches.begin(1, {20, 20});
  touches.cancelAll();
  EXPECT_TRUE(cancelledSeen);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(triggered, 0);
  EXPECT_EQ(touches.activeCount(), 0u);
}

TEST_F(ButtonTest, ACallbackThatDisposesOfTheButtonIsSafe) {
  // Removes the button while it is still handling the release that made the call. The button
  // pointer is not read afterwards; the stage alone is checked.
  button->onTriggered = [this] { stage.removeChildren(); };
  touches.begin(1, {20, 20});
  touches.end(1, {20, 20});
  EXPECT_EQ(stage.numChildren(), 0u);
}

TEST_F(ButtonTest, ATouchThatBeganElsewhereDoesNotTrigger) {
  // The press lands on the bare stage, which stays the target, so the button hears nothing of this
  // touch even when it ends over it.
  touches.begin(1, {90, 90});
  touches.move(1, {20, 20});
  touches.end(1, {20, 20});
  EXPECT_EQ(triggered, 0);
  EXPECT_FALSE(button->isDown());
}

}  // namespace
}  // namespace engine
