#pragma once

typedef struct _cairo cairo_t;

namespace engine {

// A rectangle in a drawing's own coordinates.
struct VectorRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
};

// Anything that paints itself with cairo in its own unscaled coordinates, origin top-left:
// an SVG document, a code-drawn shape, or one placed inside the other.
class VectorGraphic {
 public:
  virtual ~VectorGraphic() = default;
  // The unscaled size a rasterised copy is made from.
  virtual double width() const = 0;
  virtual double height() const = 0;
  virtual void paint(cairo_t* cr) const = 0;
};

}  // namespace engine
