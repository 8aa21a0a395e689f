// What the drawing core hands a backend: quads placed on whole stage pixels, mirrored by
// flags, cut to the picture's stored pixels, under the clip in force. No renderer here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ConcreteTexture.h"
#include "engine/RenderBackend.h"
#include "engine/RenderSupport.h"
#include "engine/SubTexture.h"

namespace engine {
namespace {

struct Recorded {
  enum Kind { Begin, Clip, Texture, Fill, End } kind;
  PixelBox box{};
  PixelBox source{};
  bool mirrorX = false;
  bool mirrorY = false;
  std::uint8_t alpha = 0;
  Color color{};
};

class RecordingBackend final : public RenderBackend {
 public:
  std::vector<Recorded> calls;

  bool createTexture(const ConcreteTexture&) override { return true; }
  bool updateTexture(const ConcreteTexture&) override { return true; }
  void releaseTexture(const ConcreteTexture&) override {}
  void beginFrame(const PixelBox&, const PixelBox& region, Color) override {
    calls.push_back(Recorded{Recorded::Begin, region, {}});
  }
  void setClip(const PixelBox& clip) override { calls.push_back(Recorded{Recorded::Clip, clip, {}}); }
  void drawTexture(const ConcreteTexture&, const TextureQuad& q) override {
    calls.push_back({Recorded::Texture, q.dest, q.source, q.mirrorX, q.mirrorY, q.alpha});
  }
  void fillRect(const PixelBox& dest, Color color) override {
    calls.push_back({Recorded::Fill, dest, {}, false, false, color.a, color});
  }
  void endFrame() override { calls.push_back(Recorded{Recorded::End, {}, {}}); }

  const Recorded& last(Recorded::Kind kind) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->kind == kind) return *it;
    static const Recorded none{Recorded::End, {}, {}};
    return none;
  }
};

struct RenderSupportTest : ::testing::Test {
  RecordingBackend backend;
  RenderSupport support{backend};
  ConcreteTexture picture{Bitmap(40, 20), {}};
};

TEST_F(RenderSupportTest, AQuadLandsOnThePixelsWhoseCentresItCoversWhateverThePlacement) {
  support.beginFrame(100, 80, Color::fromRgb(0xFFFFFF), Rect{10, 10, 50, 40});
  EXPECT_EQ(backend.calls.front().box, (PixelBox{10, 10, 50, 40}));
  support.pushTransform(Transform{2, 2, 3.3f, 4.6f});
  support.drawTexture(picture, Rect{0, 0, 10.1f, 5}, 0.5f);
  // Left edge 3.3 -> pixel 3; right 23.5 -> 24 (its centre 23.5 is not inside); top 4.6 ->
  // 5; bottom 14.6 -> 15.
  const Recorded& drawn = backend.last(Recorded::Texture);
  EXPECT_EQ(drawn.box, (PixelBox{3, 5, 20, 10}));
  EXPECT_EQ(drawn.source, (PixelBox{0, 0, 40, 20}));
  EXPECT_EQ(drawn.alpha, 128);
  EXPECT_FALSE(drawn.mirrorX || drawn.mirrorY);

  // Mirrored by the placement: the same pixels, flagged.
  support.pushTransform(Transform{-1, 1, 20, 0});
  support.drawTexture(picture, Rect{0, 0, 10, 5}, 1);
  EXPECT_TRUE(backend.last(Recorded::Texture).mirrorX);
  EXPECT_EQ(backend.last(Recorded::Texture).alpha, 255);
  support.popTransform();
  support.popTransform();

  // A hairline keeps the pixel under its middle; a fill's alpha is its colour's times the draw's.
  support.fillRect(Rect{0, 30.2f, 50, 0.4f}, Color{10, 20, 30, 128}, 0.5f);
  EXPECT_EQ(backend.last(Recorded::Fill).box, (PixelBox{0, 30, 50, 1}));
  EXPECT_EQ(backend.last(Recorded::Fill).alpha, 64);
  support.endFrame();
  EXPECT_EQ(backend.calls.back().kind, Recorded::End);
}

TEST_F(RenderSupportTest, ClipsNestInsideTheRegionAndComeBackWhenPopped) {
  support.beginFrame(100, 80, Color::fromRgb(0), Rect{0, 0, 60, 60});
  support.pushClip(Rect{40.4f, 10, 50, 20});
  EXPECT_EQ(backend.last(Recorded::Clip).box, (PixelBox{40, 10, 20, 20}));  // cut to the region
  // What stays on show is the clip's own, wherever the frame is redrawn.
  EXPECT_EQ(support.shownArea(), (Rect{40, 10, 50, 20}));
  support.pushTransform(Transform{1, 1, 100, 0});
  support.pushClip(Rect{0, 0, 10, 10});  // wholly outside the one in force
  EXPECT_TRUE(support.clippedAway());
  support.popClip();
  support.popTransform();
  EXPECT_FALSE(support.clippedAway());
  EXPECT_TRUE(support.reaches(Rect{55, 25, 10, 10}));
  EXPECT_FALSE(support.reaches(Rect{0, 0, 40, 80}));
  support.popClip();
  EXPECT_EQ(backend.last(Recorded::Clip).box, (PixelBox{0, 0, 60, 60}));
  EXPECT_EQ(support.shownArea(), (Rect{0, 0, 100, 80}));
}

TEST_F(RenderSupportTest, ATrimmedRegionDrawsOnlyTheStoredPixelsInPlace) {
  // 10 x 8 stored at (4, 2) of the picture, reported as 16 x 12 with the pixels at (3, 1).
  const SubTexture trimmed(picture, Rect{4, 2, 10, 8}, Rect{-3, -1, 16, 12});
  support.beginFrame(100, 80, Color::fromRgb(0));
  support.drawTexture(trimmed, Rect{0, 0, 32, 24}, 1);  // twice the reported size
  const Recorded& drawn = backend.last(Recorded::Texture);
  EXPECT_EQ(drawn.source, (PixelBox{4, 2, 10, 8}));
  EXPECT_EQ(drawn.box, (PixelBox{6, 2, 20, 16}));
}

}  // namespace
}  // namespace engine
