// Every sliced skin drawn by the engine at sizes other than its own, as controls draw it:
// what the stretch repeats must come out seamless, and the sheet is kept for a person to see.
#include <gtest/gtest.h>

#include <cmath>

#include "art/BuiltArt.h"
#include "engine/Engine.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"

namespace {
using namespace builtart;

struct Placed {
  const ManifestEntry* entry;
  int x, y, w, h;
};

std::array<int, 4> at(const engine::Bitmap& b, int x, int y) {
  const std::uint8_t* p = b.row(y) + x * 4;
  return {p[2], p[1], p[0], p[3]};
}

bool near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

TEST(StretchedSkinsTest, StretchedPartsComeOutSeamless) {
  std::vector<const ManifestEntry*> skins;
  for (const ManifestEntry& e : manifest().entries)
    if (e.slice) skins.push_back(&e);
  ASSERT_FALSE(skins.empty());

  // Each skin in a row at three sizes: wider, wider and lower, wider and taller. A 3-slice
  // scales its caps with the height; whole multiples keep its cuts on whole pixels.
  const double nine[][2] = {{3, 1}, {7, 0.8}, {5, 1.5}};
  const double three[][2] = {{3, 1}, {7, 1}, {5, 2}};
  std::vector<Placed> placed;
  int y = 10, widest = 0;
  for (const ManifestEntry* e : skins) {
    int x = 10, rowH = 0;
    for (const auto& s : e->slice->kind == 9 ? nine : three) {
      int w = static_cast<int>(e->width * s[0]);
      int h = static_cast<int>(e->height * s[1]);
      if (e->slice->kind == 9) h = std::max(h, e->height - e->slice->height + 1);
      placed.push_back({e, x, y, w, h});
      x += w + 12;
      rowH = std::max(rowH, h);
    }
    widest = std::max(widest, x);
    y += rowH + 12;
  }

  auto made = engine::Engine::create(
      {.stageWidth = widest, .stageHeight = y, .stageColor = engine::Color::fromRgb(0x8C8C94)});
  ASSERT_TRUE(made) << made.error();
  auto eng = std::move(made).value();
  eng->start();
  for (const Placed& p : placed) {
    const engine::Texture* tex = builtAtlas(p.entry->target).texture(p.entry->name);
    ASSERT_NE(tex, nullptr) << p.entry->name;
    const auto& s = *p.entry->slice;
    if (s.kind == 9) {
      auto& img = eng->stage().addChild(std::make_unique<engine::Scale9Image>(
          tex, engine::Rect{float(s.x), float(s.y), float(s.width), float(s.height)}));
      img.setSize(p.w, p.h);
      img.setPosition(p.x, p.y);
    } else {
      auto& img =
          eng->stage().addChild(std::make_unique<engine::Scale3Image>(tex, float(s.x), float(s.width)));
      img.setSize(p.w, p.h);
      img.setPosition(p.x, p.y);
    }
  }
  eng->renderIfNeeded();
  auto frame = eng->renderer().readFrame();
  ASSERT_TRUE(frame) << frame.error();
  std::filesystem::create_directories(VL_BINARY_DIR "/art");
  EXPECT_TRUE(eng->renderer().saveFramePng(VL_BINARY_DIR "/art/engine-skins.png"));

  // Along each row, the stretched middle must not change: a change there is a seam or a
  // detail the cut stretches. The pixels at the cuts may blend a little, never show a gap.
  const engine::Bitmap& f = frame.value();
  for (const Placed& p : placed) {
    const auto& s = *p.entry->slice;
    const double k = s.kind == 9 ? 1 : double(p.h) / p.entry->height;
    const int from = p.x + int(s.x * k);
    const int to = p.x + p.w - int((p.entry->width - s.x - s.width) * k);
    for (int yy = p.y; yy < p.y + p.h; ++yy) {
      const auto ref = at(f, from + 1, yy);
      for (int xx = from - 1; xx <= to; ++xx) {
        const bool atCut = xx <= from || xx >= to - 1;
        ASSERT_TRUE(near(at(f, xx, yy), ref, atCut ? 24 : 4))
            << p.entry->name << " at " << p.w << " x " << p.h << ": row " << yy - p.y << " changes at x "
            << xx - p.x;
      }
    }
  }
}

}  // namespace
