#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KitFixture.h"
#include "engine/Engine.h"

// A kit on a stage that the offscreen renderer draws, for tests that look at the pixels.
struct DrawnKitFixture : ::testing::Test {
  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  engine::FontRegistry fonts;
  std::string family = registerTestFont(fonts);
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<kit::Kit> kit;

  // The stage and the kit, in `theme` (the stock look when none is given).
  void start(int width, int height, engine::Color background, std::unique_ptr<kit::Theme> theme = nullptr) {
    auto made =
        engine::Engine::create({.stageWidth = width, .stageHeight = height, .stageColor = background});
    ASSERT_TRUE(made) << made.error();
    engine = std::move(made).value();
    engine->start();
    if (!theme) theme = std::make_unique<kit::StockTheme>(family);
    kit = std::make_unique<kit::Kit>(engine->stage(), timers, fonts, std::move(theme));
  }
  // The controls go before the stage they are on.
  void TearDown() override {
    kit.reset();
    engine.reset();
  }
};
