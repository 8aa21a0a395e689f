#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/vector/VectorGraphic.h"

namespace engine {

// Shapes drawn from code, recorded and replayed whenever the drawing is painted, so they
// compose with the artwork they are drawn over at any scale. The pen works as drawing tools
// of this kind always have: a line style applies to the segments drawn after it is set; a
// fill collects everything drawn between beginFill and endFill into one shape, closed
// at the end; the lines drawn while a fill is open lie over that fill; placed children are
// painted over the shapes, in the order placed.
class Drawing : public VectorGraphic {
 public:
  void clear();
  bool empty() const { return commands_.empty() && children_.empty(); }

  // thickness 0 is a hairline: one pixel wide at any scale.
  void lineStyle(double thickness, std::uint32_t color, double alpha = 1.0);
  void noLineStyle();
  void beginFill(std::uint32_t color, double alpha = 1.0);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void drawRect(double x, double y, double width, double height);
  void drawCircle(double x, double y, double radius);

  // Places another drawing with its origin at (x, y), scaled. Shared: the same dot can be
  // placed many times.
  void place(std::shared_ptr<const VectorGraphic> child, double x, double y, double scale = 1.0);
  std::size_t childCount() const { return children_.size(); }

  // The extent of the content from the origin: the right-most and lowest point reached,
  // half of each line's width included.
  double width() const override;
  double height() const override;
  void paint(cairo_t* cr) const override;

 private:
  struct LineStyle {
    double thickness;
    std::uint32_t color;
    double alpha;
  };
  struct NoLine {};
  struct BeginFill {
    std::uint32_t color;
    double alpha;
  };
  struct EndFill {};
  struct MoveTo {
    double x, y;
  };
  struct LineTo {
    double x, y;
  };
  struct Rect {
    double x, y, width, height;
  };
  struct Circle {
    double x, y, radius;
  };
  using Command = std::variant<LineStyle, NoLine, BeginFill, EndFill, MoveTo, LineTo, Rect, Circle>;

  struct Child {
    std::shared_ptr<const VectorGraphic> graphic;
    double x, y, scale;
  };

  void extend(double x, double y, double margin);

  std::vector<Command> commands_;
  std::vector<Child> children_;
  double right_ = 0;
  double bottom_ = 0;
  double currentLineHalf_ = -1;  // half the line width, or < 0 with no line style
};

}  // namespace engine
