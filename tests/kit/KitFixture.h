#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Quad.h"
#include "engine/Stage.h"
#include "engine/TouchProcessor.h"
#include "engine/text/FontRegistry.h"
#include "kit/Kit.h"
#include "kit/StockTheme.h"
#include "kit/Theme.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"

inline const char* const TEST_FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

inline std::string registerTestFont(engine::FontRegistry& fonts) {
  auto family = fonts.registerFile(TEST_FONT);
  EXPECT_TRUE(family.ok()) << TEST_FONT;
  return family.ok() ? family.value() : std::string();
}

// A stage with a kit in the stock look on virtual time, and touch input; no renderer.
struct KitFixture : ::testing::Test {
  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  engine::FontRegistry fonts;
  std::string family = registerTestFont(fonts);
  engine::Stage stage{320, 480};
  std::unique_ptr<kit::Kit> kit =
      std::make_unique<kit::Kit>(stage, timers, fonts, std::make_unique<kit::StockTheme>(family));
  engine::TouchProcessor touches{stage};

  void tap(float x, float y) {
    touches.begin(1, {x, y});
    touches.end(1, {x, y});
  }
  // A drag in 16 ms steps of `step` pixels down (negative: up), `steps` times.
  void drag(float x, float y, float step, int steps) {
    touches.begin(1, {x, y});
    for (int i = 1; i <= steps; ++i) {
      clock.advance(16);
      touches.move(1, {x, y + step * i});
    }
    touches.end(1, {x, y + step * steps});
  }
  void TearDown() override { kit.reset(); }
};
