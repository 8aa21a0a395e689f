/*
 * Checks the display tree: how sizes and points pass through nested scales, who owns a child,
 * which events a subtree hears, and which changes ask the stage for a new frame. Objects enter a
 * container as unique_ptr and the container hands back a reference; removal returns the ownership.
 * A test may therefore use such a reference only while the container or a kept pointer still holds
 * the object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayObjectContainer.h"
#include "engine/Quad.h"
#include "engine/Stage.h"

namespace engine {
namespace {

// The name sets otherwise equal quads apart in the child tests.
std::unique_ptr<Quad> quad(float w, float h, const char* name = "") {
  auto q = std::make_unique<Quad>(w, h);
  q->setName(name);
  return q;
}

TEST(DisplayTree, SizeFollowsBoundsAndScaleAndSettingItScales) {
  Quad q(40, 20);
  q.setScale(0.5f);
  EXPECT_EQ(q.width(), 20);
  EXPECT_EQ(q.height(), 10);
  // Width is the bounds times the scale, so setting it changes the scale: 120 / 40 = 3. The
  // vertical scale stays as it was.
  q.setWidth(120);
  EXPECT_FLOAT_EQ(q.scaleX(), 3);
  EXPECT_FLOAT_EQ(q.scaleY(), 0.5f);
  // A mirrored object keeps its mirroring when sized.
  q.setScaleX(-1);
  // The sign survives: 80 / 40 gives 2, applied as -2, while the reported width stays positive.
  q.setWidth(80);
  EXPECT_FLOAT_EQ(q.scaleX(), -2);
  EXPECT_EQ(q.width(), 80);
}

TEST(DisplayTree, ContainerBoundsAndPointConversionThroughNestedScales) {
  DisplayObjectContainer outer;
  outer.setPosition(100, 50);
  outer.setScale(2);
  auto& inner = outer.addChild(std::make_unique<DisplayObjectContainer>());
  inner.setPosition(10, 5);
  auto& q = inner.addChild(quad(30, 20));
  q.setPosition(-10, 0);
  inner.addChild(quad(5, 5)).setPosition(40, 40);

  // The children span x -10 to 20 and 40 to 45, and y 0 to 20 and 40 to 45. Their union starts at
  // -10, 0 and measures 55 by 45.
  EXPECT_EQ(inner.localBounds(), (Rect{-10, 0, 55, 45}));
  EXPECT_EQ(outer.localBounds(), (Rect{0, 5, 55, 45}));
  // The outer scale and position come last: x is 100 + 0 * 2, y is 50 + 5 * 2, and the size
  // doubles to 110 by 90.
  EXPECT_EQ(outer.bounds(), (Rect{100, 60, 110, 90}));
  EXPECT_EQ(q.boundsIn(&outer), (Rect{0, 5, 30, 20}));
  EXPECT_EQ(q.localToGlobal({0, 0}), (Point{100, 60}));
  // The way back: (110 - 100) / 2 = 5, less 10 for inner and plus 10 for q gives 5; (70 - 50) / 2
  // = 10, less 5 gives 5.
  EXPECT_EQ(q.globalToLocal({110, 70}), (Point{5, 5}));

  // The clip cuts the reported bounds as well as the drawing, though the children reach further.
  inner.setClipRect(Rect{0, 0, 10, 10});
  EXPECT_EQ(inner.localBounds(), (Rect{0, 0, 10, 10}));
}

TEST(DisplayTree, ChildrenAreAddedIndexedFoundAndRemovedWithOrWithoutDisposing) {
  DisplayObjectContainer c;
  auto& a = c.addChild(quad(1, 1, "a"));
  auto& b = c.addChild(quad(1, 1, "b"));
  // Inserting at 0 moves the others up, so the order is first, a, b.
  auto& front = c.addChildAt(quad(1, 1, "first"), 0);
  EXPECT_EQ(c.numChildren(), 3u);
  EXPECT_EQ(&c.childAt(0), &front);
  EXPECT_EQ(c.childIndex(b), 2u);
  EXPECT_EQ(c.getChildByName("a"), &a);
  EXPECT_EQ(c.getChildByName("none"), nullptr);

  c.setChildIndex(b, 0);
  EXPECT_EQ(c.childIndex(b), 0u);

  // A handle does not keep its object alive; it tests false once the object is gone.
  auto handle = a.handle();
  // The caller now owns the child. Were the result dropped, the object would be destroyed at once
  // and the checks on a below would use a dead reference.
  std::unique_ptr<DisplayObject> kept = c.removeChild(a);
  ASSERT_EQ(kept.get(), &a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_FALSE(c.childIndex(a));
  EXPECT_EQ(c.removeChild(a), nullptr);  // no longer a child
  kept.reset();
  EXPECT_FALSE(handle);  // disposed

  std::unique_ptr<DisplayObject> self = front.removeFromParent();
  EXPECT_EQ(self.get(), &front);
  EXPECT_EQ(front.removeFromParent(), nullptr);

  auto bHandle = b.handle();
  // Nobody receives the children here, so they are destroyed, as the handle of b shows.
  c.removeChildren();
  EXPECT_EQ(c.numChildren(), 0u);
  EXPECT_FALSE(bHandle);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeOnceEachWay) {
  Stage stage(100, 100);
  std::vector<std::string> log;
  auto tree = std::make_unique<DisplayObjectContainer>();
  auto& leaf = tree->addChild(quad(1, 1));
  std::vector<platform::Subscription> subs;
  // Subscribed before the tree joins the stage, so the first arrival is heard.
  subs.push_back(tree->addAddedToStageListener([&] { log.push_back("tree+"); }));
  subs.push_back(tree->addRemovedFromStageListener([&] { log.push_back("tree-"); }));
  subs.push_back(leaf.addAddedToStageListener([&] { log.push_back("leaf+"); }));
  subs.push_back(leaf.addRemovedFromStageListener([&] { log.push_back("leaf-"); }));

  DisplayObjectContainer& t = stage.addChild(std::move(tree));
  EXPECT_EQ(leaf.stage(), &stage);
  auto gone = stage.removeChild(t);
  EXPECT_EQ(leaf.stage(), nullptr);
  // The parent hears before its child on the way out as well as on the way in.
  EXPECT_EQ(log, (std::vector<std::string>{"tree+", "leaf+", "tree-", "leaf-"}));

  // Ended subscriptions hear nothing more; ending one after its object is gone is safe.
  log.clear();
  // Ends the last subscription, the one for "leaf-".
  subs.pop_back();
  stage.addChild(std::move(gone));
  EXPECT_EQ(log, (std::vector<std::string>{"tree+", "leaf+"}));
  stage.removeChildren();
  // Drops what the removal itself logged, so the final check covers just the ending of the
  // subscriptions.
  log.clear();
  subs.clear();
  EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, TheRootIsReplacedAtTheBack) {
  Stage stage(10, 10);
  // Takes index 0 first, so setRoot has to insert beneath it and not append.
  stage.addChild(quad(1, 1, "popup"));
  auto& first = stage.setRoot(quad(1, 1, "first"));
  auto firstHandle = first.handle();
  EXPECT_EQ(stage.root(), &first);
  auto& second = stage.setRoot(quad(1, 1, "second"));
  // Replacing the root destroys the old one, and the reference first is dead from here.
  EXPECT_FALSE(firstHandle);
  EXPECT_EQ(stage.root(), &second);
  EXPECT_EQ(&stage.childAt(0), &second);
  EXPECT_EQ(stage.childAt(1).name(), "popup");
  // Removing the root as an ordinary child must also clear the stage's record of it, or root()
  // would point to a destroyed object.
  stage.removeChild(second);
  EXPECT_EQ(stage.root(), nullptr);
}

TEST(DisplayTree, ChangesOnTheStageAskForAFrameAndOthersDoNot) {
  Stage stage(10, 10);
  auto& q = stage.addChild(quad(1, 1));
  // Has no stage, so its change has nowhere to ask for a frame.
  Quad offStage(1, 1);
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool asks;
  };
  // Applied in order to the same quad: "same position" relies on the move before it having set x
  // to 3. The colour change still asks for a frame although the quad is hidden by then.
  const std::vector<Change> changes = {
      {"move", [&] { q.setX(3); }, true},
      {"same position", [&] { q.setX(3); }, false},
      {"scale", [&] { q.setScale(2); }, true},
      {"alpha", [&] { q.setAlpha(0.5f); }, true},
      {"hide", [&] { q.setVisible(false); }, true},
      {"colour", [&] { q.setColor(Color::fromRgb(0xFF0000)); }, true},
      {"stage colour", [&] { stage.setColor(Color::fromRgb(0x00FF00)); }, true},
      {"name", [&] { q.setName("n"); }, false},
      {"off stage", [&] { offStage.setX(5); }, false},
      {"add", [&] { stage.addChild(quad(1, 1)); }, true},
  };
  for (const Change& c : changes) {
    // Without this a request left by an earlier change would hide one that failed to ask.
    stage.clearNeedsRender();
    c.apply();
    EXPECT_EQ(stage.needsRender(), c.asks) << c.what;
  }
}

}  // namespace
}  // namespace engine
