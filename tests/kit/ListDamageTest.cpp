// A scrolling list drawn only where it changed gives the frames of drawing it whole,
// and a change to one row draws only that row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "kit/Button.h"
#include "kit/KitFixture.h"
#include "kit/List.h"

namespace {

// One list on an offscreen engine; `whole` draws every frame whole.
struct Side {
  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  engine::FontRegistry fonts;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<kit::Kit> kit;
  kit::List* list = nullptr;

  explicit Side(bool whole) {
    const std::string family = registerTestFont(fonts);
    auto made = engine::Engine::create({.stageWidth = 320, .stageHeight = 480});
    EXPECT_TRUE(made) << (made ? "" : made.error());
    engine = std::move(made).value();
    engine->renderer().setFullRedraw(whole);
    engine->start();
    kit =
        std::make_unique<kit::Kit>(engine->stage(), timers, fonts, std::make_unique<kit::StockTheme>(family));
    auto l = std::make_unique<kit::List>();
    l->setSize(320, 400);
    l->setY(40);
    l->setLabelField("name");
    std::vector<std::any> items;
    for (int i = 0; i < 1000; ++i)
      items.emplace_back(kit::ItemRecord{{"name", "Row number " + std::to_string(i)}});
    l->setItems(std::move(items));
    list = &static_cast<kit::List&>(engine->stage().setRoot(std::move(l)));
    engine->renderIfNeeded();
  }
  ~Side() {
    kit.reset();
    engine.reset();
  }
  engine::Bitmap frame() {
    engine->renderIfNeeded();
    auto f = engine->renderer().readFrame();
    EXPECT_TRUE(f) << (f ? "" : f.error());
    return f ? std::move(f).value() : engine::Bitmap();
  }
};

TEST(ListDamage, ScrollingGivesTheFramesOfWholeDrawingWithFractionalStepsAndRecycledRows) {
  Side damaged(false);
  Side whole(true);
  float y = 0;
  for (int step = 0; step < 60; ++step) {
    // Fractions of a pixel, and back up past the start of the rows in view.
    y = step < 40 ? y + 7.5f : y - 11.25f;
    damaged.list->setVerticalScrollPosition(y);
    whole.list->setVerticalScrollPosition(y);
    ASSERT_EQ(damaged.frame().pixels, whole.frame().pixels) << "step " << step << " at " << y;
  }
}

TEST(ListDamage, ChangingOneRowsTextRedrawsOnlyThatRow) {
  Side damaged(false);
  Side whole(true);
  for (Side* side : {&damaged, &whole}) {
    auto* row = side->list->rendererFor(3);
    ASSERT_NE(row, nullptr);
    row->setLabel("Short");  // less than it had: what it covered goes too
  }
  ASSERT_EQ(damaged.frame().pixels, whole.frame().pixels);
  const engine::Rect row = damaged.list->rendererFor(3)->boundsIn(nullptr);
  EXPECT_LE(damaged.engine->renderer().lastDrawnArea(), static_cast<double>(row.width * row.height));
  EXPECT_GT(damaged.engine->renderer().lastDrawnArea(), 0.0);

  // Nothing changed: nothing drawn.
  const auto frames = damaged.engine->renderer().framesDrawn();
  damaged.engine->requestFrame();
  EXPECT_FALSE(damaged.engine->renderIfNeeded());
  EXPECT_EQ(damaged.engine->renderer().framesDrawn(), frames);
}

}  // namespace
