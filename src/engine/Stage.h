#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/DamageRegion.h"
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

  // Before a frame: brings the shown objects up to date (prepareToDraw()), then compares
  // each with what the last frame drew of it and adds to the damage the pixels of every
  // one that changed, moved or came or went, where it was and where it is now. Clears
  // the render request; a change made meanwhile raises it again.
  const DamageRegion& takeDamage();
  // Pixels to draw in the next frame whatever changed (what an object covered before it
  // left; a frame whose old pixels are lost).
  void addDamage(const Rect& stageArea) { damage_.add(stageArea); }
  void damageAll() { damage_.addAll(); }
  // The frame is drawn: the damage is spent.
  void clearDamage() { damage_.clear(); }

  // The stage area itself, whatever the children span.
  Rect localBounds() const override;
  // A touch that hits no child lands on the stage, as long as it is on the stage.
  DisplayObject* hitTest(Point local) override;

 protected:
  Stage* asStage() const override { return const_cast<Stage*>(this); }

 private:
  // Compares `o` (placed by `placement` from its parent's space, drawn inside `clip`)
  // with its record, damages what changed and records it anew; returns its area.
  Rect record(DisplayObject& o, const Transform& placement, const Rect& clip);

  int width_;
  int height_;
  Color color_;
  DisplayObject::Handle root_;
  bool needsRender_ = true;
  DamageRegion damage_;
};

}  // namespace engine
