/*
 * Records drawing calls as commands and plays them onto cairo each time the drawing is painted.
 * The recording methods also grow the extent that width() and height() report, so neither has to
 * replay anything. paint() feeds the commands in order to a fresh Replay, which holds the pen, the
 * position and any open fill, then paints the children. Non-finite coordinates are stopped at
 * recording, before they can reach cairo.
 */
#include "engine/vector/Drawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace engine {

namespace {

struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};

// A set centre makes this a circle, and tracePath then ignores the points.
struct Shape {
  std::vector<Point> points;  // a polyline, or empty for a circle
  bool closed = false;
  std::optional<Point> centre;
  double radius = 0;
};

struct Pen {
  double thickness;
  double r, g, b, a;
};

void setColor(cairo_t* cr, std::uint32_t color, double alpha) {
  cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        (color & 0xFF) / 255.0, std::clamp(alpha, 0.0, 1.0));
}

void tracePath(cairo_t* cr, const Shape& s) {
  if (s.centre) {
    // Without a new sub-path, cairo would join the arc to the current point with a straight line
    // when several shapes share one fill path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, s.centre->x, s.centre->y, s.radius, 0, 2 * M_PI);
    cairo_close_path(cr);
    return;
  }
  if (s.points.empty()) return;
  cairo_move_to(cr, s.points.front().x, s.points.front().y);
  for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
  if (s.closed) cairo_close_path(cr);
}

// Plays the recorded commands onto cairo with the pen rules of the class comment.
class Replay {
 public:
  explicit Replay(cairo_t* cr) : cr_(cr) {}

  void lineStyle(const Pen& pen) {
    // The pending line must go out before the pen changes, because endStroke uses the current pen
    // for the whole line.
    endStroke();
    pen_ = pen;
  }
  void noLine() {
    endStroke();
    pen_.reset();
  }
  void beginFill(std::uint32_t color, double alpha) {
    if (filling_) endFill();
    filling_ = true;
    fillColor_ = color;
    fillAlpha_ = alpha;
    fill_.clear();
    // The outline starts at the current position, so lineTo can follow beginFill without a moveTo,
    // and fill_ is never empty while a fill is open.
    fill_.push_back(Shape{{at_}, true, std::nullopt, 0});
  }
  void endFill() {
    if (!filling_) return;
    // Closing the shape draws its closing edge in the line style of the moment.
    const Shape& open = fill_.back();
    // Only the last outline gets a stroked closing edge; earlier ones are closed for filling
    // alone. lineTo takes its point by value, so growing this same vector does not disturb the
    // argument.
    if (pen_ && open.points.size() > 1 && !(open.points.back() == open.points.front())) {
      lineTo(open.points.front());
    }
    // This has to run while filling_ is still true: the last line then joins strokesInFill_ and is
    // drawn after the fill instead of being covered by it.
    endStroke();
    cairo_new_path(cr_);
    for (const Shape& s : fill_) {
      // One or two points enclose no area. This also drops the one-point outlines that beginFill,
      // moveTo and shape leave behind.
      if (s.centre || s.points.size() > 2) tracePath(cr_, s);
    }
    // With even-odd, a circle inside a rectangle of the same fill leaves a hole, whichever way the
    // two are traced.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr_, fillColor_, fillAlpha_);
    cairo_fill(cr_);
    for (const auto& [pen, shape] : strokesInFill_) stroke(pen, shape);
    strokesInFill_.clear();
    fill_.clear();
    filling_ = false;
  }
  void moveTo(Point p) {
    endStroke();
    at_ = p;
    if (filling_) fill_.push_back(Shape{{p}, true, std::nullopt, 0});
  }
  void lineTo(Point p) {
    if (filling_) fill_.back().points.push_back(p);
    if (pen_) {
      // The line starts at the position before this segment, so at_ is updated last. A pen set
      // halfway along a path strokes only from that point on.
      if (!line_) line_ = Shape{{at_}, false, std::nullopt, 0};
      line_->points.push_back(p);
    }
    at_ = p;
  }
  void shape(Shape s, Point penAfter) {
    endStroke();
    if (filling_) {
      fill_.push_back(s);
      // A fresh outline follows the finished shape, so later lineTo calls do not add points to it.
      fill_.push_back(Shape{{penAfter}, true, std::nullopt, 0});
    }
    if (pen_) emit(*pen_, std::move(s));
    at_ = penAfter;
  }
  void finish() {
    endFill();
    endStroke();
  }

 private:
  void endStroke() {
    if (line_ && pen_ && line_->points.size() > 1) emit(*pen_, std::move(*line_));
    line_.reset();
  }
  // Strokes made during a fill wait with a copy of their pen, since the pen may have changed by
  // the time endFill draws them.
  void emit(const Pen& pen, Shape s) {
    if (filling_) {
      strokesInFill_.emplace_back(pen, std::move(s));
    } else {
      stroke(pen, s);
    }
  }
  void stroke(const Pen& pen, const Shape& s) {
    cairo_new_path(cr_);
    tracePath(cr_, s);
    double width = pen.thickness;
    // One device pixel is converted to user units: at scale 4 the width becomes 0.25, which the
    // scaling turns back into one pixel.
    if (width <= 0) {
      double dx = 1;
      double dy = 0;
      cairo_device_to_user_distance(cr_, &dx, &dy);
      width = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr_, pen.r, pen.g, pen.b, pen.a);
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  Point at_{0, 0};
  std::optional<Pen> pen_;
  std::optional<Shape> line_;
  bool filling_ = false;
  std::uint32_t fillColor_ = 0;
  double fillAlpha_ = 1;
  std::vector<Shape> fill_;
  std::vector<std::pair<Pen, Shape>> strokesInFill_;
};

}  // namespace

namespace {
// Cairo falls into a permanent error state on non-finite coordinates; such a command is
// dropped instead.
bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
}  // namespace

void Drawing::clear() {
  commands_.clear();
  children_.clear();
  right_ = 0;
  bottom_ = 0;
  currentLineHalf_ = -1;
}

// Only the right and bottom edges are tracked, from 0 upwards; content at negative coordinates
// adds nothing to the size.
void Drawing::extend(double x, double y, double margin) {
  right_ = std::max(right_, x + margin);
  bottom_ = std::max(bottom_, y + margin);
}

void Drawing::lineStyle(double thickness, std::uint32_t color, double alpha) {
  if (!finite({thickness, alpha})) return;
  commands_.push_back(LineStyle{thickness, color, alpha});
  // Widths below 1 count as 1, so a hairline reserves 0.5 and a line of thickness 4 reserves 2.
  currentLineHalf_ = std::max(thickness, 1.0) / 2;
}

void Drawing::noLineStyle() {
  commands_.push_back(NoLine{});
  currentLineHalf_ = -1;
}

void Drawing::beginFill(std::uint32_t color, double alpha) {
  // The fill is kept as opaque rather than dropped, so the shapes up to endFill are still filled.
  if (!finite({alpha})) alpha = 1;
  commands_.push_back(BeginFill{color, alpha});
}

void Drawing::endFill() {
  commands_.push_back(EndFill{});
}

void Drawing::moveTo(double x, double y) {
  if (!finite({x, y})) return;
  commands_.push_back(MoveTo{x, y});
  // A move widens the extent even if nothing is drawn from there.
  extend(x, y, 0);
}

void Drawing::lineTo(double x, double y) {
  if (!finite({x, y})) return;
  commands_.push_back(LineTo{x, y});
  extend(x, y, std::max(0.0, currentLineHalf_));
}

void Drawing::drawRect(double x, double y, double width, double height) {
  if (!finite({x, y, width, height})) return;
  commands_.push_back(Rect{x, y, width, height});
  const double margin = std::max(0.0, currentLineHalf_);
  // Width and height may be negative: x = 10 with width -4 reaches right to 10, not 6.
  extend(std::max(x, x + width), std::max(y, y + height), margin);
}

void Drawing::drawCircle(double x, double y, double radius) {
  if (!finite({x, y, radius})) return;
  commands_.push_back(Circle{x, y, radius});
  extend(x + std::abs(radius), y + std::abs(radius), std::max(0.0, currentLineHalf_));
}

void Drawing::place(std::shared_ptr<const VectorGraphic> child, double x, double y, double scale) {
  if (!child || !finite({x, y, scale}) || scale <= 0) return;
  // The child's size is read once, before the pointer is moved away below; if the child grows
  // later, this extent does not follow.
  extend(x + child->width() * scale, y + child->height() * scale, 0);
  children_.push_back(Child{std::move(child), x, y, scale});
}

double Drawing::width() const {
  return right_;
}
double Drawing::height() const {
  return bottom_;
}

void Drawing::paint(cairo_t* cr) const {
  cairo_save(cr);
  Replay replay(cr);
  for (const Command& command : commands_) {
    if (const auto* c = std::get_if<LineStyle>(&command)) {
      replay.lineStyle(Pen{c->thickness, ((c->color >> 16) & 0xFF) / 255.0, ((c->color >> 8) & 0xFF) / 255.0,
                           (c->color & 0xFF) / 255.0, std::clamp(c->alpha, 0.0, 1.0)});
    } else if (std::holds_alternative<NoLine>(command)) {
      replay.noLine();
    } else if (const auto* f = std::get_if<BeginFill>(&command)) {
      replay.beginFill(f->color, f->alpha);
    } else if (std::holds_alternative<EndFill>(command)) {
      replay.endFill();
    } else if (const auto* m = std::get_if<MoveTo>(&command)) {
      replay.moveTo({m->x, m->y});
    } else if (const auto* l = std::get_if<LineTo>(&command)) {
      replay.lineTo({l->x, l->y});
    } else if (const auto* r = std::get_if<Rect>(&command)) {
      Shape s;
      s.points = {{r->x, r->y},
                  {r->x + r->width, r->y},
                  {r->x + r->width, r->y + r->height},
                  {r->x, r->y + r->height}};
      s.closed = true;
      replay.shape(std::move(s), {r->x, r->y});
    } else if (const auto* c = std::get_if<Circle>(&command)) {
      Shape s;
      s.centre = Point{c->x, c->y};
      s.radius = std::abs(c->radius);
      replay.shape(std::move(s), {c->x, c->y});
    }
  }
  // Flushes a line or fill that the commands left open, before the children go on top.
  replay.finish();
  for (const Child& child : children_) {
    cairo_save(cr);
    // Translating before scaling keeps x and y in the parent's units: with x = 10 and scale 2, the
    // child's 3 lands at 16. The save and restore around each child stop these transforms from
    // adding up.
    cairo_translate(cr, child.x, child.y);
    cairo_scale(cr, child.scale, child.scale);
    child.graphic->paint(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace engine
