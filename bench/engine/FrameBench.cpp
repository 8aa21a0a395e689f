// One frame of 1,000 blended 64 x 64 atlas images on the offscreen software renderer,
// drawn by the engine and, beside it, by a plain SDL_RenderCopy loop doing the same
// drawing: the same atlas, the same positions, into a frame target of the stage's size
// that is then presented. The engine's figure should stay within 1.2 x the loop's.
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0; the offscreen renderer needs no window at all.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/TextureAtlas.h"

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

void RawSdlFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, STAGE_W, STAGE_H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, STAGE_W, STAGE_H);
  const engine::Bitmap bitmap = atlasBitmap();
  SDL_Texture* atlas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, ATLAS, ATLAS);
  SDL_UpdateTexture(atlas, nullptr, bitmap.pixels.data(), ATLAS * 4);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  const std::vector<Placement> places = placements();
  for (auto _ : state) {
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 0xDD, 0xDB, 0x00, 255);
    SDL_RenderClear(r);
    for (const Placement& p : places) {
      const SDL_Rect src{(p.cell % 16) * CELL, (p.cell / 16) * CELL, CELL, CELL};
      const SDL_Rect dst{p.x, p.y, CELL, CELL};
      SDL_RenderCopy(r, atlas, &src, &dst);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, target, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  state.counters["draws"] = IMAGES + 1;
  SDL_DestroyTexture(atlas);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(RawSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void EngineFrame(benchmark::State& state) {
  auto made = engine::Engine::create(
      {.stageWidth = STAGE_W, .stageHeight = STAGE_H, .stageColor = engine::Color::fromRgb(0xDDDB00)});
  if (!made) {
    state.SkipWithError(made.error().c_str());
    return;
  }
  engine::Engine& e = *made.value();
  e.start();
  auto atlas = engine::TextureAtlas::create(engine::Texture::fromBitmap(atlasBitmap()), atlasXml());
  if (!atlas) {
    state.SkipWithError(atlas.error().c_str());
    return;
  }
  for (const Placement& p : placements()) {
    auto& img = e.stage().addChild(
        std::make_unique<engine::Image>(atlas.value().texture("c" + std::to_string(p.cell))));
    img.setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  e.renderIfNeeded();  // uploads the atlas
  const long before = allocations.load();
  for (auto _ : state) {
    e.requestFrame();
    e.renderIfNeeded();
  }
  state.counters["draws"] = static_cast<double>(e.renderer().lastDrawCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
