#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/DisplayObjectContainer.h"

namespace engine {

// The top of the display tree: its size is the drawing surface in pixels, its colour
// clears every frame, and its first child is the application's root object.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, Color color = Color::fromRgb(0x000000));

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  void setStageSize(int width, int height);

  Color color() const { return color_; }
  void setColor(Color color);

  // Puts the root object at the back, in place of any previous root (disposed).
  DisplayObject& setRoot(std::unique_ptr<DisplayObject> root);
  DisplayObject* root() const;

  // Render on demand: a change anywhere on the stage raises this flag; the renderer
  // clears it when it has drawn the frame.
  bool needsRender() const { return needsRender_; }
  void setNeedsRender() { needsRender_ = true; }
  void clearNeedsRender() { needsRender_ = false; }

  // The stage area itself, whatever the children span.
  Rect localBounds() const override;
  // A touch that hits no child lands on the stage, as long as it is on the stage.
  DisplayObject* hitTest(Point local) override;

 protected:
  Stage* asStage() const override { return const_cast<Stage*>(this); }

 private:
  int width_;
  int height_;
  Color color_;
  DisplayObject::Handle root_;
  bool needsRender_ = true;
};

}  // namespace engine
