/*
 * Draws a two-band outline from eight quads that are made once and afterwards only moved, sized,
 * shown or hidden. Each prepareToDraw asks the target callback for a rectangle and hands it to
 * place, which keeps the rounded and clamped outline in shown_ and lays the bars along it. Without
 * a rectangle, a stage or enough room, shown_ is empty and the bars are hidden.
 */
#include "kit/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Stage.h"

namespace kit {

namespace {

constexpr std::uint32_t OUTER = 0xFFFFFF;
constexpr std::uint32_t INNER = 0x111111;

}  // namespace

FocusRing::FocusRing() {
  setName("kit-focus-ring");
  setTouchable(false);
  // Bars 0 to 3 make the outer band and 4 to 7 the inner one; place relies on this split when it
  // passes 0 and 4 to band.
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    bars_[i] =
        &addChild(std::make_unique<engine::Quad>(1.f, 1.f, engine::Color::fromRgb(i < 4 ? OUTER : INNER)));
    bars_[i]->setVisible(false);
  }
}

void FocusRing::prepareToDraw() {
  place(target ? target() : std::nullopt);
}

void FocusRing::place(std::optional<engine::Rect> box) {
  const engine::Stage* s = stage();
  if (box && s) {
    // Round the box outwards, then keep the whole outline on the stage: a control at
    // the stage's edge gets its ring drawn inside it there.
    const float left = std::max(0.f, std::floor(box->x) - THICKNESS);
    const float top = std::max(0.f, std::floor(box->y) - THICKNESS);
    const float right = std::min(static_cast<float>(s->stageWidth()), std::ceil(box->right()) + THICKNESS);
    const float bottom = std::min(static_cast<float>(s->stageHeight()), std::ceil(box->bottom()) + THICKNESS);
    // Both dimensions must exceed 6 px, the two opposite borders together, or no hole would
    // remain.
    if (right - left > 2 * THICKNESS && bottom - top > 2 * THICKNESS) {
      shown_ = engine::Rect{left, top, right - left, bottom - top};
    } else {
      shown_.reset();
    }
  } else {
    shown_.reset();
  }
  for (engine::Quad* bar : bars_) bar->setVisible(shown_.has_value());
  if (!shown_) return;
  const auto band = [&](std::size_t first, float inset, float t) {
    const engine::Rect r{shown_->x + inset, shown_->y + inset, shown_->width - 2 * inset,
                         shown_->height - 2 * inset};
    // The side bars start below the top bar and end above the bottom one, so corners are covered
    // once.
    const std::array<engine::Rect, 4> sides = {engine::Rect{r.x, r.y, r.width, t},
                                               engine::Rect{r.x, r.bottom() - t, r.width, t},
                                               engine::Rect{r.x, r.y + t, t, r.height - 2 * t},
                                               engine::Rect{r.right() - t, r.y + t, t, r.height - 2 * t}};
    for (std::size_t i = 0; i < 4; ++i) {
      engine::Quad& q = *bars_[first + i];
      q.setPosition(sides[i].x, sides[i].y);
      q.setSize(sides[i].width, sides[i].height);
    }
  };
  band(0, 0, 1);
  band(4, 1, THICKNESS - 1);
}

}  // namespace kit
