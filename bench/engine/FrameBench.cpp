// One frame of 1,000 blended 64 x 64 atlas images and 50 text labels on the offscreen
// software renderer, drawn by the engine and, beside it, by a plain SDL_RenderCopy loop
// doing the same drawing: the same atlas and label textures at the same positions, into
// a frame target of the stage's size that is then presented. The engine's figure should
// stay within 1.2 x the loop's. Labels are laid out and rendered once, as a label caches
// its text; the frame draws their textures.
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0; the offscreen renderer needs no window at all.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/TextureAtlas.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextCache.h"

// Counts heap allocations, to show that a steady-state frame makes none. The
// replacement new takes its memory from malloc, so the free in delete matches it; GCC
// sees only "new paired with free" once both are inlined and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int STAGE_W = 640;
constexpr int STAGE_H = 1136;
constexpr int CELL = 64;
constexpr int ATLAS = 1024;  // 16 x 16 cells
constexpr int IMAGES = 1000;
constexpr int LABELS = 50;
constexpr const char* FONT = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// Soft-edged discs of different colours, so every pixel's alpha matters.
engine::Bitmap atlasBitmap() {
  engine::Bitmap b(ATLAS, ATLAS);
  for (int y = 0; y < ATLAS; ++y) {
    for (int x = 0; x < ATLAS; ++x) {
      const int cell = (y / CELL) * (ATLAS / CELL) + x / CELL;
      const int dx = x % CELL - CELL / 2;
      const int dy = y % CELL - CELL / 2;
      const int d2 = dx * dx + dy * dy;
      std::uint8_t* p = b.row(y) + x * 4;
      p[0] = static_cast<std::uint8_t>(cell * 37);
      p[1] = static_cast<std::uint8_t>(cell * 91);
      p[2] = static_cast<std::uint8_t>(255 - cell * 13);
      p[3] = static_cast<std::uint8_t>(d2 >= 32 * 32 ? 0 : 255 - d2 * 255 / (32 * 32));
    }
  }
  return b;
}

std::string atlasXml() {
  std::string xml = "<TextureAtlas imagePath='bench.png'>";
  for (int i = 0; i < (ATLAS / CELL) * (ATLAS / CELL); ++i) {
    xml += "<SubTexture name='c" + std::to_string(i) + "' x='" + std::to_string((i % (ATLAS / CELL)) * CELL) +
           "' y='" + std::to_string((i / (ATLAS / CELL)) * CELL) + "' width='64' height='64'/>";
  }
  return xml + "</TextureAtlas>";
}

struct Placement {
  int cell;
  int x;
  int y;
};

std::vector<Placement> placements() {
  std::vector<Placement> out;
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (int i = 0; i < IMAGES; ++i) {
    const int cell = static_cast<int>(next() % 256);
    const int x = static_cast<int>(next() % (STAGE_W - CELL));
    const int y = static_cast<int>(next() % (STAGE_H - CELL));
    out.push_back({cell, x, y});
  }
  return out;
}

struct Label {
  engine::Bitmap bitmap;
  int x;
  int y;
};

// Menu-button-like labels in two sizes down the stage.
platform::Result<std::vector<Label>> labels() {
  engine::FontRegistry fonts;
  auto family = fonts.registerFile(FONT);
  if (!family) return platform::Error{family.error()};
  engine::TextCache cache(fonts);
  const auto small = engine::makeTextFormat(family.value(), 24, 0x58585A);
  const auto large = engine::makeTextFormat(family.value(), 30, 0xFFFFFF);
  std::vector<Label> out;
  for (int i = 0; i < LABELS; ++i) {
    const auto text = engine::StyledText::plain("Exercise " + std::to_string(i + 1) + ": Cat's pose",
                                                i % 2 ? small : large);
    if (cache.bandCount(text, {}) == 0) return platform::Error{"a label drew nothing"};
    out.push_back({cache.renderBand(text, {}, 0), (i % 2) * 300 + 10, (i / 2) * 44 + 10});
  }
  return out;
}

// The baseline: the same textures drawn by hand with SDL_RenderCopy.
class RawScene {
 public:
  static platform::Result<std::unique_ptr<RawScene>> make() {
    auto texts = labels();
    if (!texts) return platform::Error{texts.error()};
    auto scene = std::unique_ptr<RawScene>(new RawScene(std::move(texts).value()));
    if (!scene->renderer_) return platform::Error{SDL_GetError()};
    return scene;
  }

  ~RawScene() {
    for (SDL_Texture* t : labelTextures_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(atlas_);
    SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void frame() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0xDD, 0xDB, 0x00, 255);
    SDL_RenderClear(renderer_);
    for (const Placement& p : places_) {
      const SDL_Rect src{(p.cell % 16) * CELL, (p.cell / 16) * CELL, CELL, CELL};
      const SDL_Rect dst{p.x, p.y, CELL, CELL};
      SDL_RenderCopy(renderer_, atlas_, &src, &dst);
    }
    for (std::size_t i = 0; i < labelTextures_.size(); ++i) {
      const Label& l = labels_[i];
      const SDL_Rect dst{l.x, l.y, l.bitmap.width, l.bitmap.height};
      SDL_RenderCopy(renderer_, labelTextures_[i], nullptr, &dst);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  explicit RawScene(std::vector<Label> labels) : places_(placements()), labels_(std::move(labels)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, STAGE_W, STAGE_H, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) return;
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, STAGE_W, STAGE_H);
    atlas_ = upload(atlasBitmap());
    for (const Label& l : labels_) labelTextures_.push_back(upload(l.bitmap));
  }

  // In the frame's own order, as the engine uploads: the software renderer blends other
  // orders on a slower path.
  SDL_Texture* upload(const engine::Bitmap& b) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, b.width, b.height);
    SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  std::vector<Placement> places_;
  std::vector<Label> labels_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* atlas_ = nullptr;
  std::vector<SDL_Texture*> labelTextures_;
};

// The engine: one image per atlas placement and per label on the stage.
class EngineScene {
 public:
  static platform::Result<std::unique_ptr<EngineScene>> make() {
    auto made = engine::Engine::create(
        {.stageWidth = STAGE_W, .stageHeight = STAGE_H, .stageColor = engine::Color::fromRgb(0xDDDB00)});
    if (!made) return platform::Error{made.error()};
    auto atlas = engine::TextureAtlas::create(engine::Texture::fromBitmap(atlasBitmap()), atlasXml());
    if (!atlas) return platform::Error{atlas.error()};
    auto texts = labels();
    if (!texts) return platform::Error{texts.error()};
    auto scene = std::unique_ptr<EngineScene>(new EngineScene(std::move(atlas).value()));
    scene->engine_ = std::move(made).value();
    engine::Stage& stage = scene->engine_->stage();
    for (const Placement& p : placements()) {
      stage.addChild(std::make_unique<engine::Image>(scene->atlas_.texture("c" + std::to_string(p.cell))))
          .setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    for (Label& l : texts.value()) {
      scene->labelTextures_.push_back(engine::Texture::fromBitmap(std::move(l.bitmap)));
      stage.addChild(std::make_unique<engine::Image>(scene->labelTextures_.back().get()))
          .setPosition(static_cast<float>(l.x), static_cast<float>(l.y));
    }
    scene->engine_->start();
    scene->engine_->renderIfNeeded();  // uploads the textures
    return scene;
  }

  // An animation tick's frame: the stage asks for a redraw and gets it.
  void frame() {
    engine_->requestFrame();
    engine_->renderIfNeeded();
  }

  engine::Engine& engine() { return *engine_; }

 private:
  explicit EngineScene(engine::TextureAtlas atlas) : atlas_(std::move(atlas)) {}

  // The textures go after the engine's stage and renderer, as a theme's outlive them.
  engine::TextureAtlas atlas_;
  std::vector<std::unique_ptr<engine::Texture>> labelTextures_;
  std::unique_ptr<engine::Engine> engine_;
};

void RawSdlFrame(benchmark::State& state) {
  auto scene = RawScene::make();
  if (!scene) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  for (auto _ : state) scene.value()->frame();
  state.counters["draws"] = IMAGES + LABELS + 1;
}
BENCHMARK(RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void EngineFrame(benchmark::State& state) {
  auto scene = EngineScene::make();
  if (!scene) {
    state.SkipWithError(scene.error().c_str());
    return;
  }
  const long before = allocations.load();
  for (auto _ : state) scene.value()->frame();
  state.counters["draws"] = static_cast<double>(scene.value()->engine().renderer().lastDrawCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both in turn, frame by frame, so that a busy machine slows both alike: the medians of
// each and their ratio.
void EngineOverRaw(benchmark::State& state) {
  auto raw = RawScene::make();
  auto eng = EngineScene::make();
  if (!raw || !eng) {
    state.SkipWithError(!raw ? raw.error().c_str() : eng.error().c_str());
    return;
  }
  std::vector<double> rawMs;
  std::vector<double> engineMs;
  rawMs.reserve(100000);
  engineMs.reserve(100000);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.value()->frame();
    const auto t1 = Clock::now();
    eng.value()->frame();
    const auto t2 = Clock::now();
    rawMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    engineMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double r = median(rawMs);
  const double e = median(engineMs);
  state.counters["raw_ms"] = r;
  state.counters["engine_ms"] = e;
  state.counters["ratio"] = e / r;
}
BENCHMARK(EngineOverRaw)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
