// A scrolling text of any length, drawn on the offscreen renderer: what it holds in
// pictures is the part on show and what lies near it, wherever it is scrolled to, and the
// part on show is always drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawnKitFixture.h"
#include "engine/text/TextField.h"
#include "engine/text/TextRenderer.h"
#include "kit/ScrollText.h"

using namespace kit;

namespace {

constexpr int W = 320;
constexpr int H = 480;
constexpr std::uint32_t INK = 0x9F004D;

engine::TextField* fieldIn(engine::DisplayObject& object) {
  if (auto* field = dynamic_cast<engine::TextField*>(&object)) return field;
  if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      if (auto* field = fieldIn(container->childAt(i))) return field;
  }
  return nullptr;
}

struct LongText : DrawnKitFixture {
  ScrollText* view = nullptr;

  void SetUp() override {
    start(W, H, engine::Color::fromRgb(0xFFFFFF));
    view = &static_cast<ScrollText&>(engine->stage().setRoot(std::make_unique<ScrollText>()));
    view->setSize(W, H);
    view->setTextFormat(engine::makeTextFormat(family, 24, INK));
  }

  // The frame as it is now, and how many of its pixels carry the text's ink.
  int inkOnShow() {
    engine->renderIfNeeded();
    auto frame = engine->renderer().readFrame();
    EXPECT_TRUE(frame) << frame.error();
    if (!frame) return 0;
    int n = 0;
    for (int y = 0; y < frame.value().height; ++y) {
      for (int x = 0; x < frame.value().width; ++x) {
        const engine::Color c = frame.value().colorAt(x, y);
        n += c.r > 0x80 && c.g < 0x40 && c.b < 0x80;
      }
    }
    return n;
  }
};

// Many short lines, the shape that makes the tallest text of the fewest bytes.
TEST_F(LongText, AHundredThousandShortLinesScrollToTheEndHoldingOnlyTheBandsNearTheView) {
  std::string text;
  for (int i = 0; i < 100'000; ++i) text += "x\n";
  text += "End";
  view->setHtml(false);
  view->setText(text);
  view->validate();
  engine::TextField* field = fieldIn(*view);
  ASSERT_NE(field, nullptr);
  ASSERT_GT(field->bandCount(), 500u);
  const float end = view->maxVerticalScrollPosition();
  ASSERT_GT(end, 100 * engine::TextRenderer::BAND_ROWS);

  EXPECT_GT(inkOnShow(), 50);
  // Across the whole text in steps that land on every band, some of them by the edge.
  std::size_t mostHeld = 0;
  for (float y = 0; y < end; y += engine::TextRenderer::BAND_ROWS * 7.3f) {
    view->setVerticalScrollPosition(y);
    view->validate();
    EXPECT_GT(inkOnShow(), 50) << "at " << y;
    mostHeld = std::max(mostHeld, field->heldBandCount());
  }
  EXPECT_LE(mostHeld, 2u);
  view->setVerticalScrollPosition(end);
  view->validate();
  EXPECT_GT(inkOnShow(), 50) << "the last lines";
  EXPECT_LE(field->heldBandCount(), 2u);
}

}  // namespace
