#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

namespace engine {

// A small white stage on the offscreen renderer, and the frame it draws.
class OffscreenEngineTest : public ::testing::Test {
 protected:
  explicit OffscreenEngineTest(int stageWidth = 64, int stageHeight = 48)
      : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

  void SetUp() override {
    auto made = Engine::create(
        {.stageWidth = stageWidth_, .stageHeight = stageHeight_, .stageColor = Color::fromRgb(0xFFFFFF)});
    ASSERT_TRUE(made) << made.error();
    engine = std::move(made).value();
    engine->start();
  }

  // Draws if something changed, and reads the frame back.
  Bitmap frame() {
    engine->renderIfNeeded();
    auto f = engine->renderer().readFrame();
    EXPECT_TRUE(f) << f.error();
    return f ? std::move(f).value() : Bitmap();
  }

  Stage& stage() { return engine->stage(); }
  Renderer& renderer() { return engine->renderer(); }

  std::unique_ptr<Engine> engine;

 private:
  int stageWidth_;
  int stageHeight_;
};

}  // namespace engine
