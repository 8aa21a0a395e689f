#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ConcreteTexture.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/OffscreenEngine.h"
#include "engine/PackedBitmap.h"
#include "engine/Quad.h"
#include "engine/Scale9Image.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SolidBitmap.h"
#include "engine/TextureAtlas.h"
#include "engine/TiledImage.h"
#include "engine/TouchEvent.h"
#include "support/PngFile.h"

namespace engine {
namespace {

constexpr Color WHITE = Color::fromRgb(0xFFFFFF);
constexpr Color RED = Color::fromRgb(0xFF0000);
constexpr Color GREEN = Color::fromRgb(0x00FF00);
constexpr Color BLUE = Color::fromRgb(0x0000FF);
constexpr Color YELLOW = Color::fromRgb(0xDDDB00);

void put(Bitmap& b, int x, int y, Color c) {
  b.setColorAt(x, y, c);
}

Color at(const Bitmap& b, int x, int y) {
  return b.colorAt(x, y);
}

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 2) {
  auto d = [](int a, int b) { return std::abs(a - b); };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
         << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

// Row `y` from `x` on, one letter a pixel: w(hite), r(ed), g(reen), b(lue).
::testing::AssertionResult rowIs(const Bitmap& f, int x, int y, std::string_view letters) {
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const Color expected = letters[i] == 'r'   ? RED
                           : letters[i] == 'g' ? GREEN
                           : letters[i] == 'b' ? BLUE
                                               : WHITE;
    const int px = x + static_cast<int>(i);
    if (auto r = near(at(f, px, y), expected); !r) return r << " at " << px << "," << y;
  }
  return ::testing::AssertionSuccess();
}

using RenderTest = OffscreenEngineTest;

TEST_F(RenderTest, QuadsFillTheirAreaOverTheStageColour) {
  auto& q = stage().addChild(std::make_unique<Quad>(20, 10, RED));
  q.setPosition(10, 5);
  Bitmap f = frame();
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.height, 48);
  EXPECT_TRUE(near(at(f, 10, 5), RED));
  EXPECT_TRUE(near(at(f, 29, 14), RED));
  EXPECT_TRUE(near(at(f, 30, 14), WHITE));
  EXPECT_TRUE(near(at(f, 9, 5), WHITE));

  // On fractions a quad covers the pixels whose centres it holds; a rule thinner than a
  // pixel still shows as one.
  stage().addChild(std::make_unique<Quad>(5, 3, BLUE)).setPosition(40.6f, 20.4f);
  stage().addChild(std::make_unique<Quad>(0.8f, 3, GREEN)).setPosition(50.6f, 20);
  f = frame();
  EXPECT_TRUE(rowIs(f, 40, 19, "wwwwwwwwwwwww"));
  EXPECT_TRUE(rowIs(f, 40, 20, "wbbbbbwwwwwgw"));
  EXPECT_TRUE(rowIs(f, 40, 22, "wbbbbbwwwwwgw"));
  EXPECT_TRUE(rowIs(f, 40, 23, "wwwwwwwwwwwww"));

  engine->setStageColor(YELLOW);
  EXPECT_TRUE(near(at(frame(), 0, 0), YELLOW));
}

TEST_F(RenderTest, AlphaMultipliesDownTheTreeAndBlendsOverWhatIsBelow) {
  auto& half = stage().addChild(std::make_unique<Quad>(8, 8, Color::fromRgb(0x000000)));
  half.setAlpha(0.5f);
  auto& group = stage().addChild(std::make_unique<DisplayObjectContainer>());
  group.setAlpha(0.5f);
  group.setX(10);
  group.addChild(std::make_unique<Quad>(8, 8, Color::fromRgb(0x000000))).setAlpha(0.5f);
  // A colour's own alpha counts too.
  stage().addChild(std::make_unique<Quad>(8, 8, Color::fromRgb(0x0000FF, 128))).setX(20);
  Bitmap f = frame();
  EXPECT_TRUE(near(at(f, 4, 4), Color::fromRgb(0x808080)));
  EXPECT_TRUE(near(at(f, 14, 4), Color::fromRgb(0xBFBFBF)));
  EXPECT_TRUE(near(at(f, 24, 4), Color::fromRgb(0x7F7FFF)));
}

TEST_F(RenderTest, ImagesShowTheirBitmapScaledMirroredAndWithStraightAlpha) {
  Bitmap b(2, 2);
  put(b, 0, 0, RED);
  put(b, 1, 0, GREEN);
  put(b, 0, 1, BLUE);
  put(b, 1, 1, Color::fromRgb(0xFF0000, 128));  // half-transparent red, not premultiplied
  auto tex = Texture::fromBitmap(std::move(b));

  auto& img = stage().addChild(std::make_unique<Image>(tex.get()));
  img.setScale(8);
  img.setSmoothing(false);
  auto& mirrored = stage().addChild(std::make_unique<Image>(tex.get()));
  mirrored.setPosition(32, 0);
  mirrored.setScale(8);
  mirrored.setSmoothing(false);
  mirrored.setFlipX(true);
  mirrored.setAlpha(0.5f);  // two alphas of one texture in the same frame

  Bitmap f = frame();
  EXPECT_EQ(img.width(), 16);
  EXPECT_TRUE(near(at(f, 3, 3), RED));
  EXPECT_TRUE(near(at(f, 12, 3), GREEN));
  EXPECT_TRUE(near(at(f, 3, 12), BLUE));
  EXPECT_TRUE(near(at(f, 12, 12), Color::fromRgb(0xFF7F7F)));
  // Mirrored: green on the left, at half strength over white.
  EXPECT_TRUE(near(at(f, 35, 3), Color::fromRgb(0x7FFF7F)));
  EXPECT_TRUE(near(at(f, 44, 3), Color::fromRgb(0xFF7F7F)));
  EXPECT_TRUE(near(at(f, 35, 12), Color::fromRgb(0xFFBFBF)));
}

TEST_F(RenderTest, ATrimmedRegionIsPlacedInsideItsFrame) {
  // A 4 x 4 atlas image: red 2 x 2 at the top left, the rest blue.
  Bitmap b = solid(4, 4, BLUE);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) put(b, x, y, RED);
  auto atlas =
      TextureAtlas::create(Texture::fromBitmap(std::move(b)),
                           "<TextureAtlas><SubTexture name='dot' x='0' y='0' width='2' height='2' "
                           "frameX='-3' frameY='-1' frameWidth='6' frameHeight='5'/></TextureAtlas>");
  ASSERT_TRUE(atlas) << atlas.error();
  auto& img = stage().addChild(std::make_unique<Image>(atlas.value().texture("dot")));
  img.setPosition(10, 10);
  img.setSmoothing(false);
  EXPECT_EQ(img.width(), 6);
  EXPECT_EQ(img.height(), 5);

  Bitmap f = frame();
  EXPECT_TRUE(near(at(f, 13, 11), RED));
  EXPECT_TRUE(near(at(f, 14, 12), RED));
  for (Point p : std::vector<Point>{{10, 10}, {12, 11}, {15, 11}, {13, 13}, {15, 14}}) {
    EXPECT_TRUE(near(at(f, static_cast<int>(p.x), static_cast<int>(p.y)), WHITE)) << p.x << "," << p.y;
  }

  // Mirrored, the trimmed border moves to the other side of the frame.
  img.setFlipX(true);
  f = frame();
  EXPECT_TRUE(near(at(f, 11, 11), RED));
  EXPECT_TRUE(near(at(f, 12, 12), RED));
  EXPECT_TRUE(near(at(f, 13, 11), WHITE));
  EXPECT_TRUE(near(at(f, 10, 11), WHITE));
  img.setFlipX(false);

  // Scaled up, the offset scales with it.
  img.setScale(2);
  f = frame();
  EXPECT_TRUE(near(at(f, 16, 12), RED));
  EXPECT_TRUE(near(at(f, 15, 12), WHITE));
}

TEST_F(RenderTest, AClipRectangleCutsWhatAContainerHolds) {
  auto& box = stage().addChild(std::make_unique<DisplayObjectContainer>());
  box.setPosition(10, 10);
  box.setScale(2);
  box.setClipRect(Rect{0, 0, 5, 5});  // 10 x 10 on the stage
  box.addChild(std::make_unique<Quad>(20, 20, RED)).setPosition(-5, -5);
  Bitmap f = frame();
  EXPECT_TRUE(near(at(f, 10, 10), RED));
  EXPECT_TRUE(near(at(f, 19, 19), RED));
  EXPECT_TRUE(near(at(f, 20, 19), WHITE));
  EXPECT_TRUE(near(at(f, 9, 12), WHITE));
  // Draws after the container are not clipped.
  stage().addChild(std::make_unique<Quad>(4, 4, GREEN)).setPosition(40, 40);
  EXPECT_TRUE(near(at(frame(), 41, 41), GREEN));

  // A clip on fractions ends on the pixel where a neighbour drawn from the same edge starts.
  auto& strip = stage().addChild(std::make_unique<DisplayObjectContainer>());
  strip.setPosition(40.3f, 30);
  strip.setClipRect(Rect{0, 0, 10.4f, 4});
  strip.addChild(std::make_unique<Quad>(20, 4, RED)).setX(-5);
  stage().addChild(std::make_unique<Quad>(5, 4, GREEN)).setPosition(50.7f, 30);
  EXPECT_TRUE(rowIs(frame(), 39, 31, "wrrrrrrrrrrrgggggw"));
}

// Counts the largest block SDL asks for while it lives; each call goes on to the
// functions that were installed, which also free every block.
class LargestSdlAllocation {
 public:
  LargestSdlAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(
        [](std::size_t n) { return note(n), malloc_(n); },
        [](std::size_t count, std::size_t n) { return note(count * n), calloc_(count, n); },
        [](void* p, std::size_t n) { return note(n), realloc_(p, n); }, free_);
  }
  ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  LargestSdlAllocation(const LargestSdlAllocation&) = delete;
  LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

  std::size_t bytes() const { return largest_; }

 private:
  static void note(std::size_t n) { largest_ = std::max(largest_, n); }
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline std::size_t largest_ = 0;
};

TEST_F(RenderTest, AScaledPictureReachingPastTheFrameShowsTheSamePartWithoutATemporaryCopy) {
  // A smooth gradient, so that a misplaced part shows as a step in colour.
  auto gradient = [] {
    Bitmap b(32, 24);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x)
        put(b, x, y, Color{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 128, 255});
    }
    return Texture::fromBitmap(std::move(b));
  };
  // The whole picture, four times its size, on a stage that holds it.
  auto made = Engine::create({.stageWidth = 160, .stageHeight = 120, .stageColor = WHITE});
  ASSERT_TRUE(made) << made.error();
  Engine& whole = *made.value();
  whole.start();
  auto wholeTexture = gradient();
  whole.stage().addChild(std::make_unique<Image>(wholeTexture.get())).setScale(4);
  ASSERT_TRUE(whole.renderIfNeeded());
  auto reference = whole.renderer().readFrame();
  ASSERT_TRUE(reference) << reference.error();

  // The same reaching past the small stage's top left.
  auto texture = gradient();
  auto& image = stage().addChild(std::make_unique<Image>(texture.get()));
  image.setScale(4);
  image.setPosition(-22, -13);
  Bitmap f;
  {
    LargestSdlAllocation largest;
    f = frame();
    EXPECT_LT(largest.bytes(), std::size_t{128 * 96 * 4}) << "a copy of the whole destination was made";
  }
  ASSERT_EQ(f.width, 64);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      // Within a texel (8 and 10 steps of red and green): a cut edge is rounded to a whole
      // texel, as SDL rounds it where a clip cuts.
      ASSERT_TRUE(near(at(f, x, y), at(reference.value(), x + 22, y + 13), 10)) << x << "," << y;
    }
  }
}

// The clear to the stage colour is left out of a frame whose first draw replaces every
// pixel; every other frame still starts from the stage colour.
TEST_F(RenderTest, TheStageColourIsUnderEverythingThatDoesNotReplaceTheWholeFrame) {
  auto opaque = Texture::fromBitmap(solid(64, 48, BLUE));
  auto glass = Texture::fromBitmap(solid(64, 48, Color{255, 0, 0, 128}));
  auto& cover = stage().addChild(std::make_unique<Image>(opaque.get()));
  EXPECT_TRUE(near(at(frame(), 63, 47), BLUE));

  // Clipped to a part, the same picture leaves the stage colour around it.
  auto& box = stage().addChild(std::make_unique<DisplayObjectContainer>());
  box.setClipRect(Rect{0, 0, 32, 48});
  cover.removeFromParent();
  auto& clipped = box.addChild(std::make_unique<Image>(opaque.get()));
  Bitmap f = frame();
  EXPECT_TRUE(near(at(f, 10, 10), BLUE));
  EXPECT_TRUE(near(at(f, 40, 10), WHITE));

  // A translucent picture over the whole frame blends over the stage colour, not over the
  // frame before; so does a smaller opaque one.
  clipped.removeFromParent();
  stage().addChild(std::make_unique<Image>(glass.get()));
  EXPECT_TRUE(near(at(frame(), 40, 10), Color::fromRgb(0xFF7F7F)));
  stage().removeChildren();
  stage().addChild(std::make_unique<Quad>(20, 20, GREEN));
  f = frame();
  EXPECT_TRUE(near(at(f, 10, 10), GREEN));
  EXPECT_TRUE(near(at(f, 40, 30), WHITE));
  // And a frame with nothing in it is the stage colour.
  stage().removeChildren();
  EXPECT_TRUE(near(at(frame(), 10, 10), WHITE));
}

TEST_F(RenderTest, TiledAndNineSlicedImages) {
  Bitmap stripe(2, 1);
  put(stripe, 0, 0, RED);
  put(stripe, 1, 0, BLUE);
  auto stripeTex = Texture::fromBitmap(std::move(stripe), {.smoothing = false});
  auto& tiles = stage().addChild(std::make_unique<TiledImage>(stripeTex.get(), 10, 2, 2));
  tiles.setSmoothing(false);

  // A 3 x 3 texture whose centre pixel is green: the nine-slice stretches only it.
  Bitmap nine = solid(3, 3, BLUE);
  put(nine, 1, 1, GREEN);
  auto nineTex = Texture::fromBitmap(std::move(nine), {.smoothing = false});
  auto& panel = stage().addChild(std::make_unique<Scale9Image>(nineTex.get(), Rect{1, 1, 1, 1}));
  panel.setSmoothing(false);
  panel.setPosition(20, 20);
  panel.setWidth(20);
  panel.setHeight(10);
  EXPECT_EQ(panel.scaleX(), 1);

  Bitmap f = frame();
  const Color expected[10] = {RED, RED, BLUE, BLUE, RED, RED, BLUE, BLUE, RED, RED};
  for (int x = 0; x < 10; ++x) EXPECT_TRUE(near(at(f, x, 1), expected[x])) << x;
  EXPECT_TRUE(near(at(f, 10, 1), WHITE));
  EXPECT_TRUE(near(at(f, 20, 20), BLUE));
  EXPECT_TRUE(near(at(f, 21, 21), GREEN));
  EXPECT_TRUE(near(at(f, 38, 28), GREEN));
  EXPECT_TRUE(near(at(f, 39, 29), BLUE));
  EXPECT_TRUE(near(at(f, 40, 29), WHITE));
}

TEST_F(RenderTest, DrawsOnlyWhenSomethingChanged) {
  auto& q = stage().addChild(std::make_unique<Quad>(4, 4, RED));
  EXPECT_TRUE(engine->renderIfNeeded());
  const auto drawn = engine->renderer().framesDrawn();
  EXPECT_FALSE(engine->renderIfNeeded());
  q.setX(0);  // no change
  EXPECT_FALSE(engine->renderIfNeeded());
  EXPECT_EQ(engine->renderer().framesDrawn(), drawn);

  q.setX(5);
  EXPECT_TRUE(engine->renderIfNeeded());
  engine->requestFrame();  // an animation tick that changed nothing
  EXPECT_FALSE(engine->renderIfNeeded());
  EXPECT_FALSE(stage().needsRender());

  // Stopped, nothing is drawn whatever changes; started again, the frame is repainted.
  engine->stop();
  q.setX(6);
  EXPECT_FALSE(engine->renderIfNeeded());
  engine->start();
  EXPECT_TRUE(engine->renderIfNeeded());
  EXPECT_FALSE(engine->renderIfNeeded());
  EXPECT_EQ(engine->renderer().framesDrawn(), drawn + 2);
}

TEST_F(RenderTest, TexturesComeBackAfterADeviceReset) {
  auto tex = Texture::fromBitmap(solid(8, 8, GREEN));
  stage().addChild(std::make_unique<Image>(tex.get()));
  ASSERT_TRUE(near(at(frame(), 4, 4), GREEN));

  // What a lost device leaves: GPU copies with garbage in them.
  SDL_Texture* gpu = engine->renderer().backend().sdlTexture(tex->root());
  ASSERT_NE(gpu, nullptr);
  const Bitmap garbage = solid(8, 8, Color::fromRgb(0xFF00FF));
  SDL_UpdateTexture(gpu, nullptr, garbage.pixels.data(), 8 * 4);
  engine->renderer().repaintAll();
  engine->requestFrame();
  ASSERT_TRUE(near(at(frame(), 4, 4), Color::fromRgb(0xFF00FF)));  // the simulation took

  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  EXPECT_TRUE(engine->handleEvent(reset));
  EXPECT_TRUE(stage().needsRender());
  EXPECT_TRUE(near(at(frame(), 4, 4), GREEN));

  SDL_Event targets{};
  targets.type = SDL_RENDER_TARGETS_RESET;
  EXPECT_TRUE(engine->handleEvent(targets));
  EXPECT_TRUE(engine->renderIfNeeded());
  EXPECT_TRUE(near(at(frame(), 4, 4), GREEN));
}

// A texture kept packed draws exactly as the same bitmap does, opaque or not, at full
// strength (copied) and at half (blended), and again after a device reset.
TEST_F(RenderTest, PackedTexturesDrawLikeTheirBitmap) {
  Bitmap translucent = solid(8, 8, GREEN);
  put(translucent, 2, 2, Color{255, 0, 0, 128});
  for (const Bitmap& picture : {solid(8, 8, BLUE), translucent}) {
    for (const float alpha : {1.0f, 0.5f}) {
      stage().removeChildren();
      auto plain = Texture::fromBitmap(picture);
      auto packed = Texture::fromPacked(PackedBitmap::open(PackedBitmap::pack(picture)).value());
      Image& left = stage().addChild(std::make_unique<Image>(plain.get()));
      Image& right = stage().addChild(std::make_unique<Image>(packed.get()));
      right.setX(16);
      left.setAlpha(alpha);
      right.setAlpha(alpha);
      for (int pass = 0; pass < 2; ++pass) {
        const Bitmap f = frame();
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x) ASSERT_EQ(at(f, 16 + x, y), at(f, x, y)) << x << "," << y;
        const Color c = at(picture, 4, 4);
        auto over = [alpha](std::uint8_t v) {
          return static_cast<std::uint8_t>(v * alpha + 255 * (1 - alpha));
        };
        EXPECT_TRUE(near(at(f, 4, 4), Color{over(c.r), over(c.g), over(c.b), 255}, 2));
        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        engine->handleEvent(reset);
      }
      EXPECT_EQ(engine->renderer().backend().opaque(packed->root()), at(picture, 2, 2).a == 255);
      auto back = packed->root().pixels();
      ASSERT_TRUE(back.ok());
      EXPECT_EQ(back.value().pixels, picture.pixels);
    }
  }
}

// Opacity is known for what a backend copies as a whole: a picture with any translucent
// pixel is blended, also where a region of it is opaque, and gives the right pixels either
// way; a packed atlas, copied region by region in software, gives the same pixels.
TEST_F(RenderTest, APictureThatIsNotWhollyOpaqueIsBlendedInEveryRegion) {
  Bitmap picture = solid(256, 256, BLUE);
  for (int y = 0; y < 256; ++y)
    for (int x = 128; x < 256; ++x) put(picture, x, y, Color{0, 255, 0, 128});
  const char* xml =
      "<TextureAtlas><SubTexture name=\"solid\" x=\"0\" y=\"0\" width=\"128\" height=\"256\"/>"
      "<SubTexture name=\"glass\" x=\"128\" y=\"0\" width=\"128\" height=\"256\"/></TextureAtlas>";
  for (const bool packedPixels : {false, true}) {
    auto atlas = TextureAtlas::create(
        packedPixels ? Texture::fromPacked(PackedBitmap::open(PackedBitmap::pack(picture)).value())
                     : Texture::fromBitmap(picture),
        xml);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const ConcreteTexture& root = atlas.value().image().root();
    for (const char* name : {"solid", "glass"}) {
      stage().removeChildren();
      stage().addChild(std::make_unique<Image>(atlas.value().texture(name)));
      const Bitmap f = frame();
      const bool solidOne = std::string_view(name) == "solid";
      if (!packedPixels) {
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(engine->renderer().backend().sdlTexture(root), &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << name;
      }
      EXPECT_TRUE(near(at(f, 10, 10), solidOne ? BLUE : Color{127, 255, 127, 255})) << name;
    }
  }
}

TEST_F(RenderTest, TheFrameIsLetterboxedInAWiderViewportAndTouchesMapBack) {
  auto& q = stage().addChild(std::make_unique<Quad>(64, 48, RED));
  engine->resizeViewport(256, 96);  // twice the stage's height, four times its width
  EXPECT_EQ(engine->renderer().presentRect(), (Rect{64, 0, 128, 96}));

  std::vector<Point> seen;
  auto s = q.addTouchListener([&](TouchEvent& e) { seen.push_back(e.location()); });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 64 + 20;
  down.button.y = 10;
  EXPECT_TRUE(engine->handleEvent(down));
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = 64 + 128 - 2;
  up.button.y = 94;
  EXPECT_TRUE(engine->handleEvent(up));
  EXPECT_EQ(seen, (std::vector<Point>{{10, 5}, {63, 47}}));

  // The mouse SDL makes up from a finger is not a second touch.
  SDL_Event fake = down;
  fake.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(engine->handleEvent(fake));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  EXPECT_TRUE(engine->handleEvent(finger));
  EXPECT_EQ(seen.back(), (Point{32, 24}));

  Bitmap f = frame();  // the stage frame itself is unchanged by the viewport
  EXPECT_EQ(f.width, 64);
  EXPECT_TRUE(near(at(f, 0, 0), RED));

  // A taller stage in the same viewport: bars left and right, the frame at its new size.
  stage().setStageSize(48, 96);
  f = frame();
  EXPECT_EQ(f.width, 48);
  EXPECT_EQ(f.height, 96);
  EXPECT_EQ(engine->renderer().presentRect(), (Rect{104, 0, 48, 96}));
}

TEST_F(RenderTest, StoppingCancelsTheTouchUnderWayAndIgnoresInputUntilStarted) {
  std::vector<std::string> heard;
  auto s = stage().addTouchListener([&](TouchEvent& e) {
    heard.push_back(e.touch().cancelled() ? "cancelled" : e.phase() == TouchPhase::Began ? "began" : "other");
  });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 5;
  down.button.y = 5;
  EXPECT_TRUE(engine->handleEvent(down));
  engine->stop();
  EXPECT_FALSE(engine->handleEvent(down));
  engine->start();
  EXPECT_TRUE(engine->handleEvent(down));
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled", "began"}));
}

TEST_F(RenderTest, TheFrameSavesAsAPngThatLoadsBackTheSame) {
  stage().addChild(std::make_unique<Quad>(10, 10, BLUE)).setPosition(5, 5);
  const Bitmap f = frame();
  const auto file = std::filesystem::path(VL_BINARY_DIR) / "engine-render-test-frame.png";
  auto saved = engine->renderer().saveFramePng(file);
  ASSERT_TRUE(saved) << saved.error();
  const auto loaded = testing_support::readPng(file);
  ASSERT_TRUE(loaded);
  const Bitmap& back = *loaded;
  EXPECT_EQ(back.width, 64);
  EXPECT_EQ(back.height, 48);
  EXPECT_EQ(at(back, 6, 6), at(f, 6, 6));
  EXPECT_EQ(at(back, 0, 0), at(f, 0, 0));
  std::filesystem::remove(file);
}

// The host's path: a real window (on the offscreen video driver under test), events
// through SDL's own queue.
TEST(WindowRenderTest, DrawsOnAWindowAndRecoversFromAResetEventInTheQueue) {
  // Headless whatever the runner passed on (values already set win).
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 80, 120, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto made = Engine::create({.stageWidth = 40, .stageHeight = 60, .window = window, .stageColor = YELLOW});
    ASSERT_TRUE(made) << made.error();
    Engine& e = *made.value();
    e.start();
    auto tex = Texture::fromBitmap(solid(4, 4, BLUE));
    e.stage().addChild(std::make_unique<Image>(tex.get())).setPosition(2, 2);
    EXPECT_TRUE(e.renderIfNeeded());
    EXPECT_EQ(e.renderer().presentRect(), (Rect{0, 0, 80, 120}));

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    SDL_Event ev;
    bool handled = false;
    while (SDL_PollEvent(&ev)) handled = e.handleEvent(ev) || handled;
    EXPECT_TRUE(handled);
    EXPECT_TRUE(e.renderIfNeeded());
    auto f = e.renderer().readFrame();
    ASSERT_TRUE(f) << f.error();
    EXPECT_TRUE(near(at(f.value(), 3, 3), BLUE));
    EXPECT_TRUE(near(at(f.value(), 20, 30), YELLOW));
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
