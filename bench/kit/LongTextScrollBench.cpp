// A scrolling text of 100,000 short lines ("x\n", the tallest text for its bytes) on a
// stage the width of the phone (640 x 1136) or of the large tablet (1536 x 2048), drawn
// by the offscreen software renderer. BM_LongTextNewBand is the frame that first shows a
// band of the text it did not hold (drawing, packing and uploading it): the pause a
// reader may feel while scrolling. BM_LongTextScrollFrame is a frame of a steady scroll,
// 12 px a frame, band changes included. Both report the bands held and the process's
// peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/TextRenderer.h"
#include "kit/Kit.h"
#include "kit/ScrollText.h"
#include "kit/StockTheme.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

struct LongTextScene {
  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  engine::FontRegistry fonts;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<kit::Kit> kit;
  kit::ScrollText* view = nullptr;
  engine::TextField* field = nullptr;

  bool build(int width, int height) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    auto family = fonts.registerFile(FONT);
    if (!family) return false;
    auto made = engine::Engine::create({.stageWidth = width, .stageHeight = height});
    if (!made) return false;
    engine = std::move(made).value();
    engine->start();
    kit = std::make_unique<kit::Kit>(engine->stage(), timers, fonts,
                                     std::make_unique<kit::StockTheme>(family.value()));
    view = &static_cast<kit::ScrollText&>(engine->stage().setRoot(std::make_unique<kit::ScrollText>()));
    view->setSize(static_cast<float>(width), static_cast<float>(height));
    view->setTextFormat(engine::makeTextFormat(family.value(), 24, 0x58585A));
    view->setHtml(false);
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "x\n";
    view->setText(std::move(text));
    view->validate();
    field = find(*view);
    engine->renderIfNeeded();
    return field != nullptr;
  }
  static engine::TextField* find(engine::DisplayObject& object) {
    if (auto* f = dynamic_cast<engine::TextField*>(&object)) return f;
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
      for (std::size_t i = 0; i < c->numChildren(); ++i)
        if (auto* f = find(c->childAt(i))) return f;
    }
    return nullptr;
  }
  void scrollTo(float y) {
    view->setVerticalScrollPosition(y);
    view->validate();
  }
  ~LongTextScene() {
    kit.reset();
    engine.reset();
  }
};

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, const LongTextScene& scene) {
  state.counters["bands"] = static_cast<double>(scene.field->bandCount());
  state.counters["held"] = static_cast<double>(scene.field->heldBandCount());
  state.counters["peak_mb"] = peakMegabytes();
}

void BM_LongTextNewBand(benchmark::State& state) {
  LongTextScene scene;
  if (!scene.build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("no offscreen renderer or font");
    return;
  }
  // Each jump lands three bands further on, where nothing is held.
  const float jump = 3.f * engine::TextRenderer::BAND_ROWS;
  float y = 0;
  for (auto _ : state) {
    y += jump;
    if (y > scene.view->maxVerticalScrollPosition()) y = 0;
    scene.scrollTo(y);
    scene.engine->renderIfNeeded();
  }
  report(state, scene);
}
BENCHMARK(BM_LongTextNewBand)->Args({640, 1136})->Args({1536, 2048})->Unit(benchmark::kMillisecond);

void BM_LongTextScrollFrame(benchmark::State& state) {
  LongTextScene scene;
  if (!scene.build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("no offscreen renderer or font");
    return;
  }
  float y = 0;
  for (auto _ : state) {
    y += 12;
    if (y > scene.view->maxVerticalScrollPosition()) y = 0;
    scene.scrollTo(y);
    scene.engine->renderIfNeeded();
  }
  report(state, scene);
}
BENCHMARK(BM_LongTextScrollFrame)->Args({640, 1136})->Args({1536, 2048})->Unit(benchmark::kMillisecond);

}  // namespace
