// A frame while a 1,000-row list scrolls, on the offscreen (software) renderer: the
// list moves on by a finger's worth of pixels, brings the rows now in view into its
// recycled renderers, and the whole stage is drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/text/FontRegistry.h"
#include "kit/Kit.h"
#include "kit/List.h"
#include "kit/StockTheme.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

struct Scene {
  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  engine::FontRegistry fonts;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<kit::Kit> kit;
  kit::List* list = nullptr;

  bool build() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    auto family = fonts.registerFile(FONT);
    if (!family) return false;
    auto made = engine::Engine::create({.stageWidth = 640, .stageHeight = 1136});
    if (!made) return false;
    engine = std::move(made).value();
    engine->start();
    kit = std::make_unique<kit::Kit>(engine->stage(), timers, fonts,
                                     std::make_unique<kit::StockTheme>(family.value()));
    auto l = std::make_unique<kit::List>();
    l->setSize(640, 1136);
    l->setLabelField("name");
    std::vector<std::any> items;
    for (int i = 0; i < 1000; ++i)
      items.emplace_back(kit::ItemRecord{{"name", "Practitioner number " + std::to_string(i)}});
    l->setItems(std::move(items));
    list = &static_cast<kit::List&>(engine->stage().setRoot(std::move(l)));
    engine->renderIfNeeded();
    return true;
  }
  bool ready(benchmark::State& state) {
    if (build()) return true;
    state.SkipWithError("no offscreen renderer or font");
    return false;
  }
  ~Scene() {
    kit.reset();
    engine.reset();
  }
};

// 12 pixels a frame (720 px/s at 60 frames a second): new rows come into view every
// few frames, so the figure includes rebinding and new text.
void scrollStep(kit::List& list, float& y, float& dir) {
  y += 12 * dir;
  if (y >= list.maxVerticalScrollPosition() || y <= 0) dir = -dir;
  list.setVerticalScrollPosition(y);
}

void BM_ListScrollFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready(state)) return;
  float y = 0, dir = 1;
  for (auto _ : state) {
    scrollStep(*scene.list, y, dir);
    scene.engine->renderIfNeeded();
  }
  state.counters["renderers"] = static_cast<double>(scene.list->renderersBuilt());
  state.counters["draws"] = static_cast<double>(scene.engine->renderer().lastDrawCount());
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMillisecond);

// The kit's share of that frame: scrolling and recycling without drawing.
void BM_ListScrollLayoutOnly(benchmark::State& state) {
  Scene scene;
  if (!scene.ready(state)) return;
  float y = 0, dir = 1;
  const float rowH = scene.list->typicalItemSize().height;
  for (auto _ : state) {
    scrollStep(*scene.list, y, dir);
    scene.list->validate();
    // The rows' own validation: rebinding sets new text, which is laid out to measure
    // it (drawing it into a texture waits for the render).
    const auto first = static_cast<std::size_t>(y / rowH);
    for (std::size_t i = first; i < first + 30; ++i)
      if (auto* r = scene.list->rendererFor(i)) r->validate();
  }
}
BENCHMARK(BM_ListScrollLayoutOnly)->Unit(benchmark::kMicrosecond);

// Drawing the same frame again with nothing moved: the renderer's share.
void BM_ListStillFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready(state)) return;
  for (auto _ : state) {
    scene.engine->requestFrame();
    scene.engine->renderIfNeeded();
  }
}
BENCHMARK(BM_ListStillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {

// The engine's own cost of a frame of this size (clear, one fill, present): what the
// list's frame is measured against.
void BM_OneQuadFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready(state)) return;
  scene.engine->stage().setRoot(std::make_unique<engine::Quad>(640.f, 1136.f));
  for (auto _ : state) {
    scene.engine->requestFrame();
    scene.engine->renderIfNeeded();
  }
}
BENCHMARK(BM_OneQuadFrame)->Unit(benchmark::kMillisecond);

}  // namespace
