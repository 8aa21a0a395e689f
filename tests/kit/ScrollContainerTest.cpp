#include <SDL.h>

#include "KitFixture.h"
#include "engine/Texture.h"
#include "kit/AnchorLayout.h"
#include "kit/ImageLoader.h"
#include "kit/LayoutGroup.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"

using namespace kit;

namespace {

struct ScrollFixture : KitFixture {
  ScrollContainer* scroller = nullptr;
  void SetUp() override {
    auto s = std::make_unique<ScrollContainer>();
    s->setSize(200, 300);
    auto layout = std::make_unique<VerticalLayout>();
    layout->gap = 10;
    layout->horizontalAlign = HorizontalAlign::Justify;
    s->setLayout(std::move(layout));
    s->setPadding(5);
    for (int i = 0; i < 20; ++i) s->addItem(std::make_unique<engine::Quad>(50.f, 40.f));
    // The raw pointer is taken before the stage becomes the owner, because s is empty after the
    // move.
    scroller = s.get();
    stage.setRoot(std::move(s));
    scroller->validate();
  }
};

}  // namespace

TEST_F(ScrollFixture, LaysOutItemsInsidePaddingAndClipsToItsSize) {
  // 20 rows of 40, 19 gaps of 10 and 5 of padding above and below.
  EXPECT_EQ(scroller->contentSize(), (engine::Size{200, 1000}));
  EXPECT_EQ(scroller->maxVerticalScrollPosition(), 700);
  EXPECT_EQ(scroller->itemAt(1).y(), 55);
  EXPECT_EQ(scroller->itemAt(1).width(), 190);  // stretched inside the padding
  EXPECT_EQ(scroller->clipRect(), (engine::Rect{0, 0, 200, 300}));
  EXPECT_EQ(scroller->maxHorizontalScrollPosition(), 0);
}

TEST_F(ScrollFixture, DragScrollsFlingCarriesOnAndEdgesSpringBack) {
  drag(100, 250, -20, 5);  // finger up 100 px
  EXPECT_TRUE(scroller->isScrolling());
  // The first move only crosses the tap threshold; the content follows from there.
  const float afterDrag = scroller->verticalScrollPosition();
  // Five moves of 20 px make 100 px, and without the first one 80 remain. The bound is a minimum
  // because momentum may already have added to it.
  EXPECT_GE(afterDrag, 80);
  clock.advance(2000);
  EXPECT_FALSE(scroller->isScrolling());
  EXPECT_GT(scroller->verticalScrollPosition(), afterDrag + 50);
  EXPECT_LE(scroller->verticalScrollPosition(), 700);

  scroller->scrollTo(0, 0);
  drag(100, 50, 30, 6);  // pull down at the top
  EXPECT_LT(scroller->verticalScrollPosition(), 0);
  clock.advance(2000);
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
}

TEST_F(ScrollFixture, ElasticityOffClampsAndWheelScrollsTheContainerUnderThePointer) {
  scroller->setElastic(false);
  drag(100, 50, 30, 6);
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
  // Two wheel units move the content by 80, so one unit is worth 40 px.
  EXPECT_TRUE(kit->wheel({100, 100}, 0, 2));
  EXPECT_EQ(scroller->verticalScrollPosition(), 80);
  // Accepts either return value as long as the position ends at 0; the wheel call runs first, so
  // the position is read after it.
  EXPECT_FALSE(kit->wheel({100, 100}, 0, -100) && scroller->verticalScrollPosition() != 0);
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
  EXPECT_FALSE(kit->wheel({300, 400}, 0, 1));  // not over the container
  scroller->verticalScrollPolicy = ScrollPolicy::Off;
  EXPECT_FALSE(scroller->scrollByWheel(0, 1));
}

TEST_F(ScrollFixture, ATapIsNoDragAndATouchStopsMomentum) {
  tap(100, 100);
  EXPECT_FALSE(scroller->isScrolling());
  EXPECT_EQ(scroller->verticalScrollPosition(), 0);
  drag(100, 250, -40, 4);
  // Lets the fling run for 32 ms, so the content is still under way when the finger comes down.
  clock.advance(32);
  const float moving = scroller->verticalScrollPosition();
  touches.begin(1, {100, 100});
  // Holding the finger still for half a second would let any remaining momentum show as a changed
  // position.
  clock.advance(500);
  touches.end(1, {100, 100});
  EXPECT_EQ(scroller->verticalScrollPosition(), moving);
}

TEST_F(KitFixture, ImageLoaderKeepsAspectRatioAndSnapsToPixels) {
  engine::Bitmap bitmap(40, 20);
  auto texture = engine::Texture::fromBitmap(bitmap);
  auto loader = std::make_unique<ImageLoader>(texture.get(), 0.55f);
  loader->validate();
  // The scale of 0.55 applies to both sides of the 40 by 20 bitmap: 22 by 11.
  EXPECT_EQ(loader->actualWidth(), 22);
  EXPECT_EQ(loader->actualHeight(), 11);
  loader->setSize(100, 100);
  loader->validate();
  // A 2:1 image in a 100 by 100 box is limited by the width, so it is 100 by 50 and centred with
  // (100 - 50) / 2 = 25 above it.
  EXPECT_EQ(loader->imageBounds(), (engine::Rect{0, 25, 100, 50}));
  // With no explicit height the loader derives it from the width again: 33 * 20 / 40 = 16.5.
  loader->clearExplicitHeight();
  loader->setWidth(33);
  loader->validate();
  EXPECT_EQ(loader->actualHeight(), 17);  // 16.5 rounded
  loader->setMaintainAspectRatio(false);
  loader->setSize(30, 30);
  loader->validate();
  EXPECT_EQ(loader->imageBounds(), (engine::Rect{0, 0, 30, 30}));
}

TEST_F(KitFixture, LayoutGroupAnchorsItemsAndMeasuresThem) {
  auto group = std::make_unique<LayoutGroup>();
  group->setLayout(std::make_unique<AnchorLayout>());
  AnchorData right;
  right.right = 10;
  right.verticalCenter = 0;
  group->addItem(std::make_unique<engine::Quad>(30.f, 20.f), right);
  group->setSize(200, 60);
  group->validate();
  // The right edge is kept 10 from the group's: 200 - 10 - 30 = 160. Vertically the item is
  // centred: (60 - 20) / 2 = 20.
  EXPECT_EQ(group->childAt(0).x(), 160);
  EXPECT_EQ(group->childAt(0).y(), 20);
}

TEST_F(KitFixture, ScrollContainerAnchorsItsItemsToItsEdgesAndToEachOther) {
  auto s = std::make_unique<ScrollContainer>();
  s->setLayout(std::make_unique<AnchorLayout>());
  s->setSize(300, 200);
  AnchorData top;
  top.top = 10;
  top.left = 20;
  top.right = 20;
  s->addItem(std::make_unique<engine::Quad>(50.f, 40.f), top);
  AnchorData below;
  below.top = 5;
  // Anchors to the item at index 0, so top counts from that item's lower edge: 10 + 40 + 5 = 55.
  below.topAnchor = 0;
  below.horizontalCenter = 0;
  s->addItem(std::make_unique<engine::Quad>(60.f, 500.f), below);
  auto& scroller = static_cast<ScrollContainer&>(stage.setRoot(std::move(s)));
  scroller.validate();
  // Being pinned on both sides overrides the quad's own width of 50: 300 - 20 - 20 = 260.
  EXPECT_EQ(scroller.itemAt(0).bounds(), (engine::Rect{20, 10, 260, 40}));
  EXPECT_EQ(scroller.itemAt(1).bounds(), (engine::Rect{120, 55, 60, 500}));
  EXPECT_EQ(scroller.maxVerticalScrollPosition(), 555 - 200);
}

TEST_F(ScrollFixture, WheelEventsScrollTheContainerUnderTheMouse) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.preciseY = -1.5f;  // towards the user: later content
  e.wheel.mouseX = 100;
  e.wheel.mouseY = 100;
  EXPECT_TRUE(kit->handleEvent(e));
  // SDL's sign is turned round, so -1.5 scrolls forward by 1.5 * 40 = 60.
  EXPECT_EQ(scroller->verticalScrollPosition(), 60);
  e.wheel.mouseX = 300;  // off the container
  EXPECT_FALSE(kit->handleEvent(e));
  // Maps window points to stage points by halving them. The mouse at 500 lands on 250, beyond the
  // container's width of 200, while 300 by 400 lands on 150 by 200, which is inside.
  kit->viewportToStage = [](engine::Point p) { return engine::Point{p.x / 2, p.y / 2}; };
  e.wheel.mouseX = 500;  // the window shows the stage at twice its size
  e.wheel.mouseY = 400;
  EXPECT_FALSE(kit->handleEvent(e));
  e.wheel.mouseX = 300;
  EXPECT_TRUE(kit->handleEvent(e));
  EXPECT_EQ(scroller->verticalScrollPosition(), 120);
}
