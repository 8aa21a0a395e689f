#include "engine/TouchProcessor.h"

#include <algorithm>

#include "engine/Stage.h"
#include "engine/TouchEvent.h"

namespace engine {

TouchProcessor::TouchProcessor(Stage& stage) : stage_(stage) {}

Touch* TouchProcessor::find(std::int64_t id) {
  for (Touch& t : touches_) {
    if (t.id() == id) return &t;
  }
  return nullptr;
}

void TouchProcessor::begin(std::int64_t id, Point stagePoint) {
  if (find(id)) end(id, stagePoint);  // a lost release: close the old touch first
  if (!multitouch_ && !touches_.empty()) return;
  DisplayObject* target = stage_.hitTest(stagePoint);
  touches_.emplace_back(id, stagePoint, target, DEFAULT_TAP_THRESHOLD);
  Touch snapshot = touches_.back();
  deliver(snapshot);
}

void TouchProcessor::move(std::int64_t id, Point stagePoint) {
  Touch* t = find(id);
  if (!t) return;
  t->moveTo(stagePoint, TouchPhase::Moved);
  // Delivered from a copy: a listener may start or end touches, moving the list.
  Touch snapshot = *t;
  deliver(snapshot);
}

void TouchProcessor::end(std::int64_t id, Point stagePoint) {
  Touch* t = find(id);
  if (!t) return;
  t->moveTo(stagePoint, TouchPhase::Ended);
  // Taken out before delivery: a listener may start a new touch or end them all.
  Touch ended = *t;
  std::erase_if(touches_, [id](const Touch& x) { return x.id() == id; });
  deliver(ended);
}

void TouchProcessor::cancelAll() {
  while (!touches_.empty()) {
    Touch cancelled = touches_.front();
    touches_.erase(touches_.begin());
    cancelled.cancel();
    deliver(cancelled);
  }
}

void TouchProcessor::claim(std::int64_t id, DisplayObject& claimer) {
  Touch* t = find(id);
  if (!t) return;
  DisplayObject* below = t->target();
  if (!below || below == &claimer) return;
  Touch cancelled = *t;
  cancelled.cancel();
  t->retarget(claimer);
  stage_.setNeedsRender();
  TouchEvent event(cancelled, *below);
  below->dispatchTouch(event, &claimer);
}

void TouchProcessor::deliver(const Touch& touch) {
  DisplayObject* target = touch.target();
  if (!target) return;
  // Input changes what is shown often enough (pressed states) that it always earns a
  // frame.
  stage_.setNeedsRender();
  TouchEvent event(touch, *target, this);
  target->dispatchTouch(event);
}

}  // namespace engine
