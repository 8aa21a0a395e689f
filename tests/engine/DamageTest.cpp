// Damage drawing: what a change damages, and that drawing only the damage gives the
// frame that drawing everything gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/DamageRegion.h"
#include "engine/Engine.h"
#include "engine/Quad.h"

namespace engine {
namespace {

TEST(DamageRegion, KeepsWholePixelsInsideTheFrameAndMergesWhatMeets) {
  DamageRegion d;
  d.setFrame(100, 50);
  ASSERT_EQ(d.rects().size(), 1u);  // a new frame is all damage
  d.clear();
  // Spans 10.5 to 15.5 and 4.2 to 5.2; rounding outwards gives 10 to 16 and 4 to 6, so each partly
  // covered pixel is included.
  d.add(Rect{10.5f, 4.2f, 5.0f, 1.0f});
  EXPECT_EQ(d.rects()[0], (Rect{10, 4, 6, 2}));
  d.add(Rect{16, 4, 4, 2});  // touches: one rectangle
  ASSERT_EQ(d.rects().size(), 1u);
  EXPECT_EQ(d.rects()[0], (Rect{10, 4, 10, 2}));
  // Reaches to 120 and 70 but the frame ends at 100 and 50, which leaves 10 by 10.
  d.add(Rect{90, 40, 30, 30});  // cut to the frame
  ASSERT_EQ(d.rects().size(), 2u);
  EXPECT_EQ(d.rects()[1], (Rect{90, 40, 10, 10}));
  // With the two already held these would make five separate rectangles. The box that replaces
  // them runs from 10 to 100 and from 4 to 50, hence 90 by 46.
  for (float x : {30.0f, 45.0f, 60.0f}) d.add(Rect{x, 20, 2, 2});
  ASSERT_EQ(d.rects().size(), 1u);  // too many: their bounding box
  EXPECT_EQ(d.rects()[0], (Rect{10, 4, 90, 46}));
  // Wholly outside the frame, and the next one has no width: neither may add a rectangle.
  d.add(Rect{-5, -5, 2, 2});
  d.add(Rect{3, 3, 0, 4});
  EXPECT_EQ(d.rects().size(), 1u);
}

// One small stage with overlapping, translucent and clipped quads, built the same way for both
// drawing modes so that their frames can be compared. The raw pointers are borrowed: the stage
// owns the objects, and a pointer is good only while its object exists.
struct Scene {
  std::unique_ptr<Engine> engine;
  Quad* back = nullptr;
  Quad* a = nullptr;
  Quad* b = nullptr;
  DisplayObjectContainer* clipped = nullptr;
  Quad* inner = nullptr;

  explicit Scene(bool whole) {
    auto made = Engine::create({.stageWidth = 64, .stageHeight = 48, .stageColor = Color::fromRgb(0x203040)});
    EXPECT_TRUE(made) << (made ? "" : made.error());
    engine = std::move(made).value();
    // Set before the engine starts, so even the first frame is drawn in the chosen mode.
    engine->renderer().setFullRedraw(whole);
    engine->start();
    Stage& s = engine->stage();
    // Sizes and positions with fractions put edges inside pixels, where a damage rectangle rounded
    // inwards would leave stale colour.
    back = &s.addChild(std::make_unique<Quad>(30.5f, 20.25f, Color::fromRgb(0x808080)));
    back->setPosition(2.25f, 3.5f);
    a = &s.addChild(std::make_unique<Quad>(10, 10, Color{255, 0, 0, 160}));
    a->setPosition(5.5f, 6.75f);
    b = &s.addChild(std::make_unique<Quad>(8, 12, Color::fromRgb(0x00FF00)));
    b->setPosition(9, 9);
    clipped = &s.addChild(std::make_unique<DisplayObjectContainer>());
    clipped->setPosition(36, 20);
    clipped->setClipRect(Rect{0, 0, 20, 20});
    inner = &clipped->addChild(std::make_unique<Quad>(30, 30, Color{0, 0, 255, 200}));
    // Reaches beyond the clip on the right and at the bottom, and starts left of it, so the clip
    // decides what shows.
    inner->setPosition(-3.5f, 4.5f);
  }
  Bitmap frame() {
    // Draws only when a change has asked for it, so a change that failed to ask would leave the
    // old frame to be read.
    engine->renderIfNeeded();
    auto f = engine->renderer().readFrame();
    EXPECT_TRUE(f);
    return f ? std::move(f).value() : Bitmap();
  }
};

TEST(DamageDrawing, EachKindOfChangeGivesTheFrameOfWholeDrawing) {
  // The changes add up on the same two scenes, so order matters: "shown again" needs "hidden"
  // before it, and after "removed" the pointer a is dead and no later change may use it.
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes{
      {"moved by a fraction", [](Scene& s) { s.a->setPosition(7.25f, 5.5f); }},
      {"resized", [](Scene& s) { s.b->setScale(0.5f); }},
      {"re-coloured", [](Scene& s) { s.back->setColor(Color::fromRgb(0x401010)); }},
      {"alpha", [](Scene& s) { s.a->setAlpha(0.3f); }},
      {"hidden", [](Scene& s) { s.b->setVisible(false); }},
      {"shown again", [](Scene& s) { s.b->setVisible(true); }},
      {"brought to the back", [](Scene& s) { s.engine->stage().setChildIndex(*s.b, 0); }},
      {"clip narrowed",
       [](Scene& s) {
         // In the container's own coordinates. With the container at 36, 20 this covers x 38 to
         // 47.5 on the stage, and the strips it gives up must be repainted.
         s.clipped->setClipRect(Rect{2, 2, 9.5f, 7});
       }},
      {"clip widened",
       [](Scene& s) {
         // Covers x 26 to 66 and y 10 to 50, which passes the edges of the 64 by 48 stage.
         s.clipped->setClipRect(Rect{-10, -10, 40, 40});
       }},
      {"scrolled inside the clip", [](Scene& s) { s.inner->setY(-6.25f); }},
      {"container moved", [](Scene& s) { s.clipped->setPosition(30, 25.5f); }},
      {"removed", [](Scene& s) { s.a->removeFromParent(); }},
      {"added",
       [](Scene& s) { s.engine->stage().addChild(std::make_unique<Quad>(5, 5)).setPosition(50, 2); }},
      {"stage colour", [](Scene& s) { s.engine->stage().setColor(Color::fromRgb(0xFFFFFF)); }},
  };
  Scene damaged(false);
  Scene whole(true);
  // Starts from equal frames, so a later difference belongs to the change just made.
  ASSERT_EQ(damaged.frame().pixels, whole.frame().pixels);
  for (const auto& [what, change] : changes) {
    change(damaged);
    change(whole);
    ASSERT_EQ(damaged.frame().pixels, whole.frame().pixels) << what;
    // A new stage colour touches the whole background, so there a full draw is expected. Elsewhere
    // equal pixels are not enough: the area drawn must stay under 3072, or the damage saved
    // nothing.
    if (std::string_view(what) != "stage colour") {
      EXPECT_LT(damaged.engine->renderer().lastDrawnArea(), 64.0 * 48.0) << what << " drew the whole frame";
    }
  }
}

}  // namespace
}  // namespace engine
