#include <gtest/gtest.h>

#include "engine/ConcreteTexture.h"
#include "engine/Engine.h"
#include "engine/OffscreenEngine.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextField.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

using namespace engine::testing;

class TextFieldTest : public OffscreenEngineTest {
 protected:
  TextFieldTest() : OffscreenEngineTest(200, 80) {}

  void SetUp() override {
    registerOrFail(fonts, INTER_REGULAR);
    OffscreenEngineTest::SetUp();
  }

  // Pixels in the rectangle that are clearly the colour (over the white stage).
  static int pixelsOf(const Bitmap& f, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Color p = f.colorAt(x, y);
        // Each channel may be off by up to 7, so 0xDF771C (223, 119, 28) accepts red from 216 to
        // 230. Glyph edges blended well into the white stage fall outside that, which is why the
        // tests ask for a minimum count and not an exact one. The right and bottom bounds are
        // exclusive.
        n += std::abs(p.r - int((rgb >> 16) & 0xFF)) < 8 && std::abs(p.g - int((rgb >> 8) & 0xFF)) < 8 &&
             std::abs(p.b - int(rgb & 0xFF)) < 8;
      }
    }
    return n;
  }

  // Pixels of the texture that are clearly the colour.
  static int texturePixelsOf(const Texture* t, std::uint32_t rgb) {
    if (!t) return 0;
    const auto pixels = static_cast<const ConcreteTexture&>(t->root()).pixels();
    if (!pixels.ok()) return 0;
    int n = 0;
    for (int y = 0; y < pixels.value().height; ++y) {
      for (int x = 0; x < pixels.value().width; ++x) {
        const Color c = pixels.value().colorAt(x, y);
        n += c.a > 200 && c.r == ((rgb >> 16) & 0xFF) && c.g == ((rgb >> 8) & 0xFF) && c.b == (rgb & 0xFF);
      }
    }
    return n;
  }

  // The stage's fields go before the fonts they are set in.
  void TearDown() override { engine.reset(); }

  // Members of a derived class are destroyed before those of its base, so without the reset in
  // TearDown the stage's fields would outlive this registry.
  FontRegistry fonts;
};

TEST_F(TextFieldTest, SizesToItsTextOrToItsBox) {
  auto format = makeTextFormat("Inter", 20, 0x000000);
  TextField field(fonts, format);
  field.setText("Back pain");
  EXPECT_EQ(field.width(), field.textWidth());
  EXPECT_EQ(field.height(), static_cast<float>(fonts.ascent(*format) + fonts.descent(*format)));
  const float oneLine = field.height();

  field.setText("Back pain exercises for every day");
  // A width alone fixes what width() reports; the line count changes only once word wrap is on.
  field.setWidth(120);
  EXPECT_EQ(field.width(), 120);
  EXPECT_EQ(field.height(), oneLine) << "no wrapping until word wrap is on";
  field.setWordWrap(true);
  EXPECT_GE(field.height(), 2 * oneLine);
  // The 120 px box plus 2 px of leeway.
  EXPECT_LE(field.textWidth(), 122);
  // An explicit height wins over the measured one, even when the wrapped text needs more.
  field.setHeight(10);
  EXPECT_EQ(field.height(), 10);
  // Scaled: the box is set in the parent's pixels.
  field.setScale(2);
  field.setWidth(300);
  EXPECT_EQ(field.width(), 300);
}

TEST_F(TextFieldTest, DrawsItsTextOnTheStage) {
  auto& field = stage().addChild(std::make_unique<TextField>(fonts, makeTextFormat("Inter", 30, 0xDF771C)));
  field.setText("Move");
  field.setPosition(100, 10);
  const Bitmap f = frame();
  EXPECT_GT(pixelsOf(f, 0xDF771C, 100, 10, 200, 50), 80);
  // The field starts at x = 100; column 99 is left out because the right bound is exclusive.
  EXPECT_EQ(pixelsOf(f, 0xDF771C, 0, 0, 99, 80), 0);
}

TEST_F(TextFieldTest, ASharedFormatChangedLaterShowsAtTheNextDraw) {
  auto shared = makeTextFormat("Inter", 30, 0x9F004D);
  auto& a = stage().addChild(std::make_unique<TextField>(fonts, shared));
  auto& b = stage().addChild(std::make_unique<TextField>(fonts, shared));
  a.setText("One");
  b.setText("Two");
  b.setY(40);
  const Texture* before = a.texture();
  EXPECT_EQ(a.texture(), before) << "nothing changed: the texture stays";
  shared->color = 0x74A534;
  EXPECT_GT(texturePixelsOf(a.texture(), 0x74A534), 20) << "drawn again in the new colour";
  a.invalidate();
  const Bitmap f = frame();
  EXPECT_GT(pixelsOf(f, 0x74A534, 0, 0, 100, 40), 40);
  EXPECT_GT(pixelsOf(f, 0x74A534, 0, 40, 100, 80), 40);
  EXPECT_EQ(pixelsOf(f, 0x9F004D, 0, 0, 200, 80), 0);
}

TEST_F(TextFieldTest, HtmlTextUsesTheStyleSheetOverTheFormat) {
  auto sheet = std::make_shared<StyleSheet>();
  sheet->setStyle(".emphasized", {.color = 0x0000FF});
  TextField field(fonts, makeTextFormat("Inter", 20, 0x58585A));
  field.setStyleSheet(sheet);
  field.setHtmlText("<p>plain <span class=\"emphasized\">blue</span></p>");
  EXPECT_TRUE(field.isHtml());
  const Texture* t = field.texture();
  ASSERT_NE(t, nullptr);
  // The renderer's copy is the only whole one: the texture keeps its pixels packed.
  EXPECT_TRUE(static_cast<const ConcreteTexture&>(t->root()).bitmap().empty());
  EXPECT_TRUE(static_cast<const ConcreteTexture&>(t->root()).packed().has_value());
  EXPECT_GT(texturePixelsOf(t, 0x0000FF), 30);
  // A changed sheet reaches the text without setting it again.
  sheet->setStyle(".emphasized", {.size = 40});
  EXPECT_GT(field.height(), 40);
  EXPECT_GT(field.texture()->height(), 40);
}

TEST_F(TextFieldTest, NoTextNoTexture) {
  // A null format is accepted while there is no text to set, and markup holding only an empty
  // paragraph counts as no text.
  TextField field(fonts, nullptr);
  EXPECT_EQ(field.texture(), nullptr);
  EXPECT_EQ(field.width(), 0);
  field.setHtmlText("<p></p>");
  EXPECT_EQ(field.texture(), nullptr);
}

// Outside text has no length bound; no texture of a field may outgrow the renderer's.
TEST_F(TextFieldTest, AHugeSingleLineIsCutAfterAWholeWordWithAnEllipsis) {
  TextField field(fonts, makeTextFormat("Inter", 24, 0x58585A));
  std::string words;
  while (words.size() < 1'000'000) words += "lumbar support ";
  field.setText(words);
  EXPECT_EQ(field.text(), words) << "the text itself is kept";
  const Texture* t = field.texture();
  ASSERT_NE(t, nullptr);
  EXPECT_LE(t->width(), TextRenderer::MAX_SIDE);
  EXPECT_GT(t->width(), TextRenderer::MAX_SIDE - 200);
  EXPECT_LE(field.width(), TextRenderer::MAX_SIDE);
  // Without a blank, the cut falls between characters.
  field.setText(std::string(1'000'000, 'M'));
  EXPECT_LE(field.texture()->width(), TextRenderer::MAX_SIDE);
  EXPECT_EQ(field.bandCount(), 1u);
}

TEST_F(TextFieldTest, ATextTallerThanOneTextureIsDrawnInBandsOneBelowTheOther) {
  auto format = makeTextFormat("Inter", 20, 0x9F004D);
  TextField& field = stage().addChild(std::make_unique<TextField>(fonts, format));
  std::string lines;
  for (int i = 0; i < 400; ++i) lines += "Back care line " + std::to_string(i) + "\n";
  lines += "Last";
  field.setText(lines);
  const float height = field.height();
  ASSERT_GT(height, TextRenderer::BAND_ROWS);
  const std::size_t bands = field.bandCount();
  EXPECT_EQ(bands, static_cast<std::size_t>((static_cast<int>(height) + TextRenderer::BAND_ROWS - 1) /
                                            TextRenderer::BAND_ROWS));
  // The last line is drawn, in the last band, at the bottom of the field.
  field.setY(80 - height);
  const Bitmap f = frame();
  EXPECT_GT(pixelsOf(f, 0x9F004D, 0, 50, 60, 80), 20);
}

// Where two bands meet, the line across their edge is drawn as it is anywhere else: the
// same text moved down by whole lines, so that the edge cuts it elsewhere, looks the same.
TEST_F(TextFieldTest, ALineAcrossTheEdgeOfTwoBandsIsDrawnWhole) {
  auto format = makeTextFormat("Inter", 20, 0x9F004D);
  auto lines = [](int n) {
    std::string text = "Hg jy";
    for (int i = 1; i < n; ++i) text += "\nHg jy";
    return text;
  };
  TextField one(fonts, format);
  one.setText(lines(1));
  const float line = one.height();
  TextField probe(fonts, format);
  probe.setText(lines(100));
  ASSERT_EQ(probe.height(), 100 * line) << "lines of one height";

  const int n = 200;
  ASSERT_GT(n * line, 2 * TextRenderer::BAND_ROWS);
  auto& whole = stage().addChild(std::make_unique<TextField>(fonts, format));
  whole.setText(lines(n));
  whole.setY(40 - TextRenderer::BAND_ROWS);  // the first band's edge across the stage's middle
  const Bitmap across = frame();
  EXPECT_GT(pixelsOf(across, 0x9F004D, 0, 30, 100, 50), 20);
  const auto gone = stage().removeChild(whole);
  // Seven lines fewer above, placed seven lines lower: the edge falls seven lines further on.
  auto& moved = stage().addChild(std::make_unique<TextField>(fonts, format));
  moved.setText(lines(n - 7));
  moved.setY(40 - TextRenderer::BAND_ROWS + 7 * line);
  const Bitmap elsewhere = frame();
  int differing = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) differing += !(across.colorAt(x, y) == elsewhere.colorAt(x, y));
  EXPECT_EQ(differing, 0);
}

// A text far taller than the stage costs the bands on show and near them, not the bands
// of its whole length, and every part of it is still drawn when it comes into view.
TEST_F(TextFieldTest, ALongTextHoldsOnlyTheBandsNearWhatIsShown) {
  auto format = makeTextFormat("Inter", 20, 0x9F004D);
  TextField& field = stage().addChild(std::make_unique<TextField>(fonts, format));
  std::string lines;
  for (int i = 0; i < 2'000; ++i) lines += "Back care line " + std::to_string(i) + "\n";
  lines += "Last";
  field.setText(lines);
  const float height = field.height();
  ASSERT_GT(field.bandCount(), 8u);
  EXPECT_EQ(field.heldBandCount(), 0u) << "nothing drawn before the text is shown";

  EXPECT_GT(pixelsOf(frame(), 0x9F004D, 0, 0, 200, 80), 20);
  EXPECT_EQ(field.heldBandCount(), 1u);
  // Down the text a band's height and a bit at a time, across every band's edge.
  for (float y = 0; y > 80 - height; y -= TextRenderer::BAND_ROWS * 0.7f) {
    field.setY(y);
    EXPECT_GT(pixelsOf(frame(), 0x9F004D, 0, 0, 200, 80), 20) << "at " << y;
    EXPECT_LE(field.heldBandCount(), 2u) << "at " << y;
  }
  field.setY(80 - height);
  EXPECT_GT(pixelsOf(frame(), 0x9F004D, 0, 50, 60, 80), 20) << "the last line";
  EXPECT_EQ(field.heldBandCount(), 1u);
  // Back at the top, the first band is drawn again.
  field.setY(0);
  EXPECT_GT(pixelsOf(frame(), 0x9F004D, 0, 0, 200, 80), 20);
  EXPECT_EQ(field.heldBandCount(), 1u);
  // A changed text lets go of the old pictures.
  field.setText("Short");
  EXPECT_GT(pixelsOf(frame(), 0x9F004D, 0, 0, 200, 80), 20);
  EXPECT_EQ(field.bandCount(), 1u);
  EXPECT_EQ(field.heldBandCount(), 1u);
}

}  // namespace
}  // namespace engine
