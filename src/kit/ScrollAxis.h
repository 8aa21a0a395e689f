#pragma once

#include <cstdint>
#include <deque>

namespace kit {

// Scroll physics of one axis on virtual time: drag, momentum after release, elastic
// edges that pull back, or hard clamping when elasticity is off. Positions are the
// scroll offset in pixels (0 shows the content's start); times are milliseconds.
class ScrollAxis {
 public:
  // Share of the velocity kept per millisecond of momentum: about half is left after 230 ms.
  static constexpr double FRICTION_PER_MS = 0.997;
  // Pixels per millisecond under which momentum stops.
  static constexpr double MIN_VELOCITY = 0.02;
  // Share of the finger's travel that moves content already past an edge.
  static constexpr double EDGE_RESISTANCE = 0.33;
  // Share of the overshoot left after each millisecond of springing back.
  static constexpr double SPRING_PER_MS = 0.985;
  // The furthest a drag or fling pulls past an edge, as a share of the view.
  static constexpr double MAX_OVERSHOOT = 0.5;

  bool elastic = true;

  // The range the offset rests in and the view's length (for the overshoot limit).
  void setBounds(double minimum, double maximum, double viewLength);
  double minimum() const { return min_; }
  double maximum() const { return max_; }

  double position() const { return pos_; }
  // Jumps to an offset, clamped to the range; stops any motion.
  void scrollTo(double position);
  // A wheel or key step: moves by delta within the range.
  void scrollBy(double delta);

  // Ends momentum where the content is (a finger landed on it); an overshoot still
  // springs back.
  void stop() { velocity_ = 0; }

  void beginDrag(double pointer, std::int64_t timeMs);
  void drag(double pointer, std::int64_t timeMs);
  void endDrag(std::int64_t timeMs);
  bool dragging() const { return dragging_; }

  // Advances momentum and spring-back by dtMs. Returns true while still moving.
  bool step(double dtMs);
  bool moving() const { return !dragging_ && (velocity_ != 0 || outOfBounds()); }
  double velocity() const { return velocity_; }

 private:
  bool outOfBounds() const { return pos_ < min_ || pos_ > max_; }
  double clamp(double p) const;
  double limitOvershoot(double p) const;

  double min_ = 0;
  double max_ = 0;
  double view_ = 0;
  double pos_ = 0;
  double velocity_ = 0;  // pixels per millisecond, in offset direction
  bool dragging_ = false;
  double lastPointer_ = 0;
  struct Sample {
    double pointer;
    std::int64_t time;
  };
  std::deque<Sample> samples_;
};

}  // namespace kit
