#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Point.h"
#include "engine/Touch.h"

namespace engine {

class Stage;

// Turns presses, moves and releases in stage coordinates into touches: a press is hit-
// tested to find its target, and every phase is delivered to that target and bubbles
// to its ancestors (DisplayObject::dispatchTouch).
class TouchProcessor {
 public:
  // Distance in stage pixels beyond which a touch is a drag, not a tap.
  static constexpr float DEFAULT_TAP_THRESHOLD = 10;

  explicit TouchProcessor(Stage& stage);

  void begin(std::int64_t id, Point stagePoint);
  void move(std::int64_t id, Point stagePoint);
  void end(std::int64_t id, Point stagePoint);
  // Ends every touch where it is as cancelled (the window lost focus, the engine
  // stopped): listeners hear the end, buttons do not trigger.
  void cancelAll();
  // Hands a live touch to `claimer`, one of its target's ancestors: the objects from the
  // target up to, not including, the claimer are told it was cancelled.
  void claim(std::int64_t id, DisplayObject& claimer);

  // With multitouch off (the default) a second finger is ignored while one is down.
  void setMultitouch(bool enabled) { multitouch_ = enabled; }
  std::size_t activeCount() const { return touches_.size(); }

 private:
  void deliver(const Touch& touch);
  Touch* find(std::int64_t id);

  Stage& stage_;
  std::vector<Touch> touches_;
  bool multitouch_ = false;
};

}  // namespace engine
