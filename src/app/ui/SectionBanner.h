#pragma once

#include <memory>
#include <string>

#include "engine/text/TextFormat.h"

namespace engine {
class DisplayObject;
class Quad;
}  // namespace engine
namespace kit {
class ScrollContainer;
}

namespace vlback {

// The top of a section menu: a strapline at the top left, a one-pixel grey line across
// the width with a figure standing on it near the right edge, and white from just
// under the line down.
class SectionBanner {
 public:
  struct Parts {
    std::string strapline;
    engine::TextFormatPtr format;
    float strapX = 0;
    float strapY = 0;
    float strapWidth = 0;
    int line = 0;  // the line's y
    int width = 0;
    std::unique_ptr<engine::DisplayObject> figure;  // already at its size
    float figureRight = 0;                          // where the figure's right side is
    float whiteHeight = 0;                          // from just under the line
  };

  // The parts every section menu shares: the strapline in the light font at `strapSize`
  // design pixels (times the scale, lines 8 x scale closer) at the left edge, its top
  // 42 (tablets) or 38 (phones) design pixels down, the line at `line` across `width`,
  // and the figure's right side 40 design pixels in from the right. The caller adds
  // the figure and the white area's height.
  static Parts standard(std::string strapline, double strapSize, int line, int width, int leftEdge,
                        bool isOnTablet, double scale);

  // Adds the pieces to the container, placed by their positions, under anything added
  // later. Gives the white area, which the owner may lengthen to its content.
  static engine::Quad& addTo(kit::ScrollContainer& container, Parts parts);
};

}  // namespace vlback
