#pragma once

#include <array>
#include <functional>

#include "engine/DisplayObjectContainer.h"
#include "engine/Quad.h"

namespace kit {

// The keyboard focus indicator: a 3 px outline round a stage rectangle, a light outer
// pixel and two dark ones inside it, so it stands out on light and dark backgrounds
// alike. It follows its target before every frame, so a row that scrolls keeps its ring;
// a move shows as damage like any other change. It takes no touches.
class FocusRing final : public engine::DisplayObjectContainer {
 public:
  static constexpr float THICKNESS = 3;

  FocusRing();

  // The stage rectangle to surround, asked before each frame; none hides the ring.
  std::function<std::optional<engine::Rect>()> target;

  void prepareToDraw() override;
  engine::DisplayObject* hitTest(engine::Point) override { return nullptr; }
  // Where the outline is drawn now (stage pixels), or none.
  std::optional<engine::Rect> shownAt() const { return shown_; }

 private:
  void place(std::optional<engine::Rect> box);
  // Top, bottom, left and right bars of the outer and the inner band.
  std::array<engine::Quad*, 8> bars_{};
  std::optional<engine::Rect> shown_;
};

}  // namespace kit
