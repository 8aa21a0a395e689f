#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/ConcreteTexture.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/OffscreenEngine.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SoftwareRenderBackend.h"
#include "engine/TextureAtlas.h"

namespace engine {
namespace {

constexpr Color WHITE = Color::fromRgb(0xFFFFFF);

// Colours whose red and blue differ, so a swapped pair shows, with and without alpha.
const std::vector<Color> COLOURS = {
    Color::fromRgb(0xFF0000),      Color::fromRgb(0x0000FF),     Color::fromRgb(0x9F004D),
    Color::fromRgb(0x2080C0, 128), Color::fromRgb(0xE0A010, 40), Color::fromRgb(0x123456, 0),
};

// One 4 x 4 block of each colour, side by side.
Bitmap swatches() {
  Bitmap b(static_cast<int>(COLOURS.size()) * 4, 4);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) b.setColorAt(x, y, COLOURS[x / 4]);
  }
  return b;
}

// Straight-alpha source-over onto white, as the frame should show it.
Color overWhite(Color c) {
  auto mix = [&](int v) { return static_cast<std::uint8_t>((v * c.a + 255 * (255 - c.a) + 127) / 255); };
  return {mix(c.r), mix(c.g), mix(c.b), 255};
}

::testing::AssertionResult near(Color actual, Color expected, int tolerance) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
  return ::testing::AssertionSuccess();
}

Uint32 formatOf(SDL_Texture* t) {
  Uint32 format = 0;
  SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
  return format;
}

using TextureUpload = OffscreenEngineTest;

// A picture kept as a bitmap and one kept packed go up as they are, in one order.
TEST_F(TextureUpload, BitmapsAndPackedPicturesDrawTheSameColours) {
  auto rgba = Texture::fromBitmap(swatches());
  auto bgra = Texture::fromPacked(PackedBitmap::open(PackedBitmap::pack(swatches())).value());
  stage().addChild(std::make_unique<Image>(rgba.get())).setPosition(2, 2);
  stage().addChild(std::make_unique<Image>(bgra.get())).setPosition(2, 12);
  const Bitmap f = frame();
  for (std::size_t i = 0; i < COLOURS.size(); ++i) {
    const int x = 2 + static_cast<int>(i) * 4 + 1;
    EXPECT_EQ(f.colorAt(x, 4), f.colorAt(x, 14)) << "colour " << i;
    // The software renderer's fast blend of ARGB8888 divides by 256 rather than 255: up to
    // 2 below the exact mix.
    EXPECT_TRUE(near(f.colorAt(x, 4), overWhite(COLOURS[i]), 2)) << "colour " << i;
  }

  // Both went to the GPU in the renderer's first listed order.
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(renderer().sdl(), &info), 0);
  ASSERT_GT(info.num_texture_formats, 0u);
  EXPECT_EQ(info.texture_formats[0], Uint32{SDL_PIXELFORMAT_ARGB8888});
  EXPECT_EQ(formatOf(renderer().backend().sdlTexture(rgba->root())), info.texture_formats[0]);
  EXPECT_EQ(formatOf(renderer().backend().sdlTexture(bgra->root())), info.texture_formats[0]);
  // The kept pixels are as they were given, for a rebuild.
  EXPECT_EQ(rgba->root().bitmap().colorAt(9, 0), COLOURS[2]);
  EXPECT_EQ(bgra->root().pixels().value().colorAt(9, 0), COLOURS[2]);
}

TEST_F(TextureUpload, APreparedTextureIsNotUploadedAgainAtItsFirstDraw) {
  auto atlas = TextureAtlas::create(Texture::fromBitmap(swatches()),
                                    "<TextureAtlas><SubTexture name='violet' x='8' y='0' width='4' "
                                    "height='4'/></TextureAtlas>");
  ASSERT_TRUE(atlas) << atlas.error();
  const Texture* violet = atlas.value().texture("violet");
  const ConcreteTexture& root = violet->root();
  EXPECT_EQ(renderer().backend().uploads(root), 0u);

  EXPECT_TRUE(renderer().prepare(*violet));  // a region prepares the picture it is cut from
  EXPECT_EQ(renderer().backend().uploads(root), 1u);
  EXPECT_TRUE(renderer().prepare(atlas.value().image()));
  EXPECT_EQ(renderer().backend().uploads(root), 1u);

  stage().addChild(std::make_unique<Image>(violet)).setPosition(10, 10);
  EXPECT_TRUE(near(frame().colorAt(11, 11), COLOURS[2], 0));
  EXPECT_EQ(renderer().backend().uploads(root), 1u);

  // A lost device takes the prepared copy too; it comes back once, from the bitmap.
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  EXPECT_TRUE(engine->handleEvent(reset));
  EXPECT_EQ(renderer().backend().uploads(root), 2u);
  EXPECT_TRUE(near(frame().colorAt(11, 11), COLOURS[2], 0));
  EXPECT_EQ(renderer().backend().uploads(root), 2u);
}

// In software, a packed atlas keeps a copy of each region drawn from, never one of the
// whole picture, and draws the regions as the whole picture would.
TEST_F(TextureUpload, SoftwareCopiesOnlyTheRegionsOfAPackedAtlasThatAreDrawn) {
  auto& software = dynamic_cast<SoftwareRenderBackend&>(renderer().backend());
  auto pixels = PackedBitmap::open(PackedBitmap::pack(swatches()));
  ASSERT_TRUE(pixels) << pixels.error();
  auto atlas =
      TextureAtlas::create(Texture::fromPacked(std::move(pixels).value()),
                           "<TextureAtlas><SubTexture name='violet' x='8' y='0' width='4' height='4'/>"
                           "<SubTexture name='half' x='14' y='0' width='4' height='4'/>"
                           "<SubTexture name='red' x='0' y='0' width='4' height='4'/></TextureAtlas>");
  ASSERT_TRUE(atlas) << atlas.error();
  const ConcreteTexture& root = atlas.value().image().root();
  EXPECT_TRUE(renderer().prepare(atlas.value().image()));
  EXPECT_EQ(software.partCopies(root), 0u);

  stage().addChild(std::make_unique<Image>(atlas.value().texture("violet"))).setPosition(10, 10);
  // Straddling two swatches, and scaled: the part's edges stay its own.
  auto& half = stage().addChild(std::make_unique<Image>(atlas.value().texture("half")));
  half.setPosition(20, 10);
  half.setScale(3);
  const Bitmap f = frame();
  EXPECT_TRUE(near(f.colorAt(11, 11), COLOURS[2], 0));
  EXPECT_TRUE(near(f.colorAt(21, 11), overWhite(COLOURS[3]), 2));
  EXPECT_TRUE(near(f.colorAt(30, 20), overWhite(COLOURS[4]), 2));
  EXPECT_TRUE(near(f.colorAt(15, 15), WHITE, 0));
  EXPECT_EQ(software.partCopies(root), 2u);
  EXPECT_EQ(software.uploads(root), 0u);

  stage().removeChildren();
  atlas = platform::Error{"gone"};
  EXPECT_EQ(software.partCopies(root), 0u);
}

TEST_F(TextureUpload, AnOpaqueTextureCoversAtFullAlphaAndStillBlendsBelowIt) {
  const Color red = Color::fromRgb(0xFF0000);
  Bitmap solidRed(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) solidRed.setColorAt(x, y, red);
  }
  Bitmap almost = solidRed;
  almost.setColorAt(3, 3, Color::fromRgb(0xFF0000, 254));
  auto opaque = Texture::fromBitmap(solidRed);
  auto almostOpaque = Texture::fromBitmap(almost);
  auto clear = Texture::fromBitmap(Bitmap(4, 4));
  for (const auto* t : {opaque.get(), almostOpaque.get(), clear.get()}) ASSERT_TRUE(renderer().prepare(*t));
  EXPECT_TRUE(renderer().backend().opaque(opaque->root()));
  EXPECT_FALSE(renderer().backend().opaque(almostOpaque->root()));
  EXPECT_FALSE(renderer().backend().opaque(clear->root()));

  // One texture at three alphas in one frame, scaled smoothly once: each draw keeps its own.
  stage().addChild(std::make_unique<Image>(opaque.get())).setPosition(0, 0);
  stage().addChild(std::make_unique<Image>(opaque.get())).setPosition(8, 0);
  stage().childAt(1).setAlpha(0.5f);
  auto& scaled = stage().addChild(std::make_unique<Image>(opaque.get()));
  scaled.setPosition(16, 0);
  scaled.setScale(5);
  stage().addChild(std::make_unique<Image>(opaque.get())).setPosition(40, 0);
  stage().childAt(3).setAlpha(0.25f);
  // Mirrored, which SDL draws through a copy of its own: a blue left column turns right.
  Bitmap edged = solidRed;
  for (int y = 0; y < 4; ++y) edged.setColorAt(0, y, Color::fromRgb(0x0000FF));
  auto edgedTexture = Texture::fromBitmap(edged);
  auto& mirrored = stage().addChild(std::make_unique<Image>(edgedTexture.get()));
  mirrored.setPosition(48, 0);
  mirrored.setFlipX(true);
  const Bitmap f = frame();
  EXPECT_TRUE(near(f.colorAt(48, 1), red, 0));
  EXPECT_TRUE(near(f.colorAt(51, 1), Color::fromRgb(0x0000FF), 0));
  EXPECT_TRUE(near(f.colorAt(1, 1), red, 0));
  EXPECT_TRUE(near(f.colorAt(9, 1), Color::fromRgb(0xFF7F7F), 2));
  EXPECT_TRUE(near(f.colorAt(26, 10), red, 0));
  EXPECT_TRUE(near(f.colorAt(16, 19), red, 0));
  EXPECT_TRUE(near(f.colorAt(41, 1), Color::fromRgb(0xFFBFBF), 2));
  EXPECT_TRUE(near(f.colorAt(5, 5), WHITE, 0));  // nothing spills past the picture
}

TEST_F(TextureUpload, PreparingNothingToUploadSaysSo) {
  auto empty = Texture::fromBitmap(Bitmap());
  EXPECT_FALSE(renderer().prepare(*empty));
  EXPECT_EQ(renderer().backend().uploads(empty->root()), 0u);
}

// The OpenGL renderer takes pictures into static textures, a bitmap straight and a
// packed one through a scratch buffer: both arrive whole.
TEST(GlTextureUpload, BitmapsAndPackedPicturesArriveWhole) {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa's drivers keep allocations past their unloading, which the leak checker reports.
  GTEST_SKIP() << "the OpenGL driver is not leak-clean";
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Mesa keeps a shader cache under the home directory otherwise.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "vl-gl-upload-test";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 600, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  auto made =
      window ? Engine::create({.stageWidth = 64, .stageHeight = 600, .window = window, .stageColor = WHITE})
             : platform::Result<std::unique_ptr<Engine>>(platform::Error{SDL_GetError()});
  const bool gl = made && made.value()->renderer().driverName() == "opengl";
  if (gl) {
    Engine& e = *made.value();
    e.start();
    Bitmap rgba(512, 300);
    for (int y = 0; y < rgba.height; ++y) {
      for (int x = 0; x < rgba.width; ++x)
        rgba.setColorAt(x, y,
                        Color{static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x * 4), 200, 255});
    }
    auto a = Texture::fromBitmap(rgba, {.smoothing = false});
    auto b = Texture::fromPacked(PackedBitmap::open(PackedBitmap::pack(rgba)).value(), {.smoothing = false});
    e.stage().addChild(std::make_unique<Image>(a.get()));
    e.stage().addChild(std::make_unique<Image>(b.get())).setPosition(0, 300);
    e.renderIfNeeded();
    auto f = e.renderer().readFrame();
    ASSERT_TRUE(f) << f.error();
    for (int y : {0, 1, 127, 128, 255, 256, 299}) {
      for (int x : {0, 7, 63}) {
        EXPECT_EQ(f.value().colorAt(x, y), rgba.colorAt(x, y)) << x << "," << y;
        EXPECT_EQ(f.value().colorAt(x, 300 + y), rgba.colorAt(x, y)) << x << "," << y;
      }
    }
    EXPECT_EQ(formatOf(e.renderer().backend().sdlTexture(a->root())), Uint32{SDL_PIXELFORMAT_ARGB8888});
  }
  made = platform::Error{"done"};
  if (window) SDL_DestroyWindow(window);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::filesystem::remove_all(cache);
  if (!gl) GTEST_SKIP() << "no OpenGL renderer here";
}

}  // namespace
}  // namespace engine
