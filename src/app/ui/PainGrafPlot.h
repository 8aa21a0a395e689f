#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "app/ui/PainPeriod.h"
#include "app/vo/PainPointVO.h"
#include "platform/Result.h"

namespace engine {
class Drawing;
class SvgDocument;
class VectorGraphic;
}  // namespace engine

namespace vlback {

// The pain graph's plot as pen commands in the artwork's own coordinates: worked out
// from the markers and the samples alone, so what is drawn can be read before anything
// is painted, and then played onto the artwork's drawing layer.
class PainGrafPlot {
 public:
  static constexpr std::uint32_t LINE_COLOR = 0x0078AD;
  static constexpr std::uint32_t FILL_COLOR = 0x0078AD;
  static constexpr double FILL_ALPHA = 0.15;

  struct Spot {
    double x = 0;
    double y = 0;
    bool operator==(const Spot&) const = default;
  };

  // Where the artwork puts the plot: the height of each level and the ends of each scale.
  struct Markers {
    std::array<Spot, 6> level;  // level0 to level5
    Spot max;                   // bottom right of the plot area; its y is the base line
    Spot maxDayWeek;            // its x ends the day and week plots
    Spot min;                   // bottom left; its x is the left edge of the filled area
    Spot minWeek;               // its x starts the week plot

    // The markers of an artwork; an error names the first one missing or out of place.
    static platform::Result<Markers> read(const engine::SvgDocument& artwork);
  };

  struct LineStyle {
    double thickness;
    std::uint32_t color;
    double alpha;
    bool operator==(const LineStyle&) const = default;
  };
  struct BeginFill {
    std::uint32_t color;
    double alpha;
    bool operator==(const BeginFill&) const = default;
  };
  struct EndFill {
    bool operator==(const EndFill&) const = default;
  };
  struct MoveTo {
    Spot to;
    bool operator==(const MoveTo&) const = default;
  };
  struct LineTo {
    Spot to;
    bool operator==(const LineTo&) const = default;
  };
  struct Rect {
    double x, y, width, height;
    bool operator==(const Rect&) const = default;
  };
  // The sample dot, centred on the spot.
  struct Dot {
    Spot at;
    bool operator==(const Dot&) const = default;
  };
  using Command = std::variant<LineStyle, BeginFill, EndFill, MoveTo, LineTo, Rect, Dot>;

  // Where a sample of the period lies on the plot of the scale.
  static Spot pointOf(const Markers& markers, PainPeriod::Scale scale, const PainPeriod& period,
                      const PainPointVO& sample);
  // The plot of the period's selected samples: nothing for none, a flat rectangle over the
  // whole width for one, else a pale area under a line through the samples that runs on
  // flat to both edges; then a dot on every sample.
  static std::vector<Command> commands(const Markers& markers, PainPeriod::Scale scale,
                                       const PainPeriod& period, std::span<const PainPointVO> selected);
  // Plays the fill and the lines onto a drawing layer in the artwork's coordinates. A run
  // of line ends at one x is played as its first, highest, lowest and last end: the same
  // stroke and the same area, with a segment or two a column where a busy month has dozens.
  static void drawShapes(std::span<const Command> commands, engine::Drawing& layer);
  // Places the dot drawing, scaled by `scale`, centred on each dot of the commands, on a
  // drawing that is rasterised at scale 1: each on the whole pixel nearest its point, so
  // every one is the same picture; and once a point, where the last of the dots there
  // would cover the others.
  static void placeDots(std::span<const Command> commands, engine::Drawing& onto,
                        const std::shared_ptr<const engine::VectorGraphic>& dot, double scale);
};

}  // namespace vlback
