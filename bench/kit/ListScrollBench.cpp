// Frames while a 1,000-row list scrolls. ListScrollFrame is one frame of the page the
// Qt Quick peer scrolls (its `list` page): a 640 x 115 header strip (a 64 x 115 picture
// tiled, a white title) over 1,000 rows of 90 px, each a 64 x 64 icon, two lines of text
// and a 1 px separator, scrolled 8 px a frame, on a 640 x 1136 stage drawn by the
// renderer SDL_RENDER_DRIVER names (offscreen software by default). Its CPU time a
// frame is the figure set beside the peer's. The other benchmarks scroll the kit's own
// list of one-line rows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TiledImage.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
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

// The peer's page: rows are recycled as they leave the view, as its list view does.
struct PeerPage {
  static constexpr int ROWS = 1000;
  static constexpr float ROW_HEIGHT = 90;
  static constexpr float HEADER_HEIGHT = 115;
  static constexpr int SLOTS = 13;  // rows that can show at once, and one more

  struct DestroyWindow {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  std::unique_ptr<SDL_Window, DestroyWindow> window;
  engine::FontRegistry fonts;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Texture> strip;
  std::unique_ptr<engine::Texture> icon;
  engine::DisplayObjectContainer* content = nullptr;
  struct Slot {
    engine::DisplayObjectContainer* row;
    engine::TextField* first;
    engine::TextField* second;
    int index = -1;
  };
  std::vector<Slot> slots;
  float scroll = 0;

  static engine::Bitmap stripPicture() {
    engine::Bitmap b(64, 115);
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        b.setColorAt(
            x, y,
            engine::Color{static_cast<std::uint8_t>(40 + y), 90, static_cast<std::uint8_t>(160 + x), 255});
    return b;
  }
  // A disc: opaque inside, clear corners, a soft edge.
  static engine::Bitmap iconPicture() {
    engine::Bitmap b(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
        const float a = std::clamp(31.5f - d, 0.0f, 1.0f);
        b.setColorAt(x, y,
                     engine::Color{200, static_cast<std::uint8_t>(60 + 2 * y), 80,
                                   static_cast<std::uint8_t>(a * 255)});
      }
    return b;
  }

  bool build() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    auto family = fonts.registerFile(FONT);
    if (!family) return false;
    // Another renderer than software draws on a window of the stage's size, as the
    // application's does (an OpenGL one on a virtual X display, say).
    if (std::string_view(std::getenv("SDL_RENDER_DRIVER")) != "software") {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
      window.reset(SDL_CreateWindow("list", 0, 0, 640, 1136, 0));
      if (!window) return false;
    }
    auto made = engine::Engine::create({.stageWidth = 640,
                                        .stageHeight = 1136,
                                        .window = window.get(),
                                        .stageColor = engine::Color::fromRgb(0xFFFFFF)});
    if (!made) return false;
    engine = std::move(made).value();
    engine->start();
    strip = engine::Texture::fromBitmap(stripPicture());
    icon = engine::Texture::fromBitmap(iconPicture());
    engine::Stage& stage = engine->stage();
    auto& page = static_cast<engine::DisplayObjectContainer&>(
        stage.setRoot(std::make_unique<engine::DisplayObjectContainer>()));
    auto& list = page.addChild(std::make_unique<engine::DisplayObjectContainer>());
    list.setY(HEADER_HEIGHT);
    list.setClipRect(engine::Rect{0, 0, 640, 1136 - HEADER_HEIGHT});
    content = &list.addChild(std::make_unique<engine::DisplayObjectContainer>());
    const auto firstFormat = engine::makeTextFormat(family.value(), 28, 0x202020);
    const auto secondFormat = engine::makeTextFormat(family.value(), 20, 0x707070);
    for (int i = 0; i < SLOTS; ++i) {
      auto& row = content->addChild(std::make_unique<engine::DisplayObjectContainer>());
      row.addChild(std::make_unique<engine::Image>(icon.get())).setPosition(16, (ROW_HEIGHT - 64) / 2);
      auto& first = row.addChild(std::make_unique<engine::TextField>(fonts, firstFormat));
      first.setPosition(96, 14);
      auto& second = row.addChild(std::make_unique<engine::TextField>(fonts, secondFormat));
      second.setPosition(96, 54);
      row.addChild(std::make_unique<engine::Quad>(640 - 96, 1, engine::Color::fromRgb(0xD0D0D0)))
          .setPosition(96, ROW_HEIGHT - 1);
      slots.push_back({&row, &first, &second});
    }
    auto& header = page.addChild(std::make_unique<engine::TiledImage>(strip.get(), 640, HEADER_HEIGHT));
    (void)header;
    auto& title = page.addChild(
        std::make_unique<engine::TextField>(fonts, engine::makeTextFormat(family.value(), 36, 0xFFFFFF)));
    title.setText("List");
    title.setPosition(24, 34);
    place();
    engine->renderIfNeeded();
    return true;
  }
  // The rows in view at the scroll position, each slot showing the row its place gives.
  void place() {
    content->setY(-scroll);
    const int top = static_cast<int>(scroll / ROW_HEIGHT);
    for (int i = top; i < top + SLOTS && i < ROWS; ++i) {
      Slot& slot = slots[static_cast<std::size_t>(i % SLOTS)];
      if (slot.index == i) continue;
      slot.index = i;
      slot.row->setY(static_cast<float>(i) * ROW_HEIGHT);
      slot.first->setText("Item " + std::to_string(i + 1));
      slot.second->setText("Second line of row " + std::to_string(i + 1));
    }
  }
  void step() {
    scroll += 8;
    if (scroll > ROWS * ROW_HEIGHT - (1136 - HEADER_HEIGHT)) scroll = 0;
    place();
  }
  ~PeerPage() {
    slots.clear();
    strip.reset();
    icon.reset();
    engine.reset();
  }
};

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_ListScrollFrame(benchmark::State& state) {
  PeerPage page;
  if (!page.build()) {
    state.SkipWithError("no renderer or font");
    return;
  }
  const double processBefore = processCpuMs();
  for (auto _ : state) {
    page.step();
    page.engine->renderIfNeeded();
  }
  // The CPU time counts this thread's; a renderer that rasterises on threads of its own
  // (llvmpipe) spends more, which the whole process's time takes in, as the peer's does.
  state.counters["process_cpu_ms"] =
      (processCpuMs() - processBefore) / static_cast<double>(state.iterations());
  const engine::Renderer& r = page.engine->renderer();
  state.counters["draws"] = static_cast<double>(r.lastDrawCount());
  state.counters["drawn_px"] = r.lastDrawnArea();
  state.SetLabel(r.driverName());
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMillisecond);

// The kit's list of one-line rows, a frame of it drawn.
void BM_KitListScrollFrame(benchmark::State& state) {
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
BENCHMARK(BM_KitListScrollFrame)->Unit(benchmark::kMillisecond);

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

// Drawing the same frame again whole with nothing moved: the renderer's share.
void BM_ListStillFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready(state)) return;
  for (auto _ : state) {
    scene.engine->renderer().repaintAll();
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
    scene.engine->renderer().repaintAll();
    scene.engine->requestFrame();
    scene.engine->renderIfNeeded();
  }
}
BENCHMARK(BM_OneQuadFrame)->Unit(benchmark::kMillisecond);

}  // namespace
