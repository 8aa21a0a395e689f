// Pictures drawn in pieces (sliced and tiled images) at fractional sizes, scales and
// positions: neighbouring pieces must meet on the stage with no column of background
// between them and no pixel blended twice.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"
#include "engine/SolidBitmap.h"
#include "engine/Texture.h"
#include "engine/TiledImage.h"

namespace engine {
namespace {

constexpr Color BACKGROUND = Color::fromRgb(0xFFFFFF);
constexpr Color PAINT = Color::fromRgb(0x0000FF);

bool near(const std::uint8_t* p, int r, int g, int b) {
  return std::abs(p[2] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[0] - b) <= 6;
}

struct Case {
  const char* what;
  int textureWidth, textureHeight;
  std::function<std::unique_ptr<DisplayObject>(const Texture*)> make;
};

std::unique_ptr<DisplayObject> nine(const Texture* t, Rect centre, float w, float h, float scale, float x,
                                    float y) {
  auto img = std::make_unique<Scale9Image>(t, centre);
  img->setSize(w, h);
  img->setScale(scale);
  img->setPosition(x, y);
  return img;
}

std::unique_ptr<DisplayObject> three(const Texture* t, float first, float second, float w, float h, float x,
                                     float y) {
  auto img = std::make_unique<Scale3Image>(t, first, second);
  img->setSize(w, h);
  img->setPosition(x, y);
  return img;
}

// The textures have the sizes and cuts of the skins where the fault was seen (the time
// buttons' 3-slice, the grey buttons' 9-slice), in one opaque colour.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"3-slice 210 x 112", 42, 75, [](const Texture* t) { return three(t, 16, 10, 210, 112, 0, 0); }},
      {"3-slice at a fractional place and size", 42, 75,
       [](const Texture* t) { return three(t, 16, 10, 97.35f, 41.3f, 5.55f, 3.45f); }},
      {"3-slice narrower than its caps", 42, 75,
       [](const Texture* t) { return three(t, 16, 10, 20.3f, 75, 7.7f, 2.5f); }},
      {"9-slice 500.3 x 85 at scale 0.8", 43, 85,
       [](const Texture* t) {
         return nine(t, Rect{17, 16, 9, 50}, 500.3f, 85, 0.8f, 10.4f, 10.6f);
       }},
      {"9-slice at scale 1.2", 43, 85,
       [](const Texture* t) {
         return nine(t, Rect{17, 16, 9, 50}, 120.45f, 60.2f, 1.2f, 3.3f, 7.7f);
       }},
      {"9-slice in a mirrored parent", 43, 85,
       [](const Texture* t) {
         auto box = std::make_unique<DisplayObjectContainer>();
         box->setScaleX(-1.1f);
         box->setPosition(300.25f, 1.5f);
         box->addChild(nine(t, Rect{17, 16, 9, 50}, 150.7f, 70.9f, 0.9f, 3.7f, 1.2f));
         return std::unique_ptr<DisplayObject>(std::move(box));
       }},
      {"tiles of 2.1 at scale 1.3", 3, 3,
       [](const Texture* t) {
         auto tiles = std::make_unique<TiledImage>(t, 50.5f, 20.3f, 0.7f);
         tiles->setScale(1.3f);
         tiles->setPosition(1.6f, 2.2f);
         return std::unique_ptr<DisplayObject>(std::move(tiles));
       }},
  };
  return all;
}

class SlicedSeamsTest : public ::testing::TestWithParam<std::size_t> {};

// Drawn at half strength over the background, a pixel left out shows the background and a
// pixel drawn twice comes out darker: each pixel whose centre lies inside the picture's
// bounds must be blended exactly once, every other pixel left alone.
TEST_P(SlicedSeamsTest, PiecesMeetWithNoGapAndNoOverlap) {
  const Case& c = cases()[GetParam()];
  auto made = Engine::create({.stageWidth = 420, .stageHeight = 120, .stageColor = BACKGROUND});
  ASSERT_TRUE(made) << made.error();
  auto eng = std::move(made).value();
  eng->start();
  auto texture = Texture::fromBitmap(solid(c.textureWidth, c.textureHeight, PAINT));
  DisplayObject& shown = eng->stage().addChild(c.make(texture.get()));
  shown.setAlpha(0.5f);
  const Rect bounds = shown.bounds();
  ASSERT_LE(bounds.right(), 420.0f);
  ASSERT_LE(bounds.bottom(), 120.0f);

  eng->renderIfNeeded();
  auto frame = eng->renderer().readFrame();
  ASSERT_TRUE(frame) << frame.error();
  const Bitmap& f = frame.value();
  int wrong = 0;
  std::ostringstream where;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const std::uint8_t* p = f.row(y) + x * 4;
      const bool inside = bounds.contains(Point{x + 0.5f, y + 0.5f});
      const bool ok = inside ? near(p, 127, 127, 255) : near(p, 255, 255, 255);
      if (!ok && wrong++ < 5) {
        where << " (" << x << "," << y << ") " << (inside ? "inside" : "outside") << " is " << int(p[2])
              << "," << int(p[1]) << "," << int(p[0]) << ";";
      }
    }
  }
  EXPECT_EQ(wrong, 0) << c.what << ", bounds " << bounds.x << "," << bounds.y << " " << bounds.width << " x "
                      << bounds.height << ":" << where.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, SlicedSeamsTest, ::testing::Range<std::size_t>(0, cases().size()),
                         [](const auto& info) {
                           std::string name = cases()[info.param].what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace engine
