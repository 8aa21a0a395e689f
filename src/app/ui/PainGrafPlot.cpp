#include "app/ui/PainGrafPlot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/vector/Drawing.h"
#include "engine/vector/SvgDocument.h"

namespace vlback {

namespace {

constexpr double MONTH_AXIS_DAYS = 31;

struct Axis {
  double origin;  // x of the period's first millisecond
  double width;   // from the first millisecond to the last
};

// Day and week end at the same marker but start at different ones, while month starts where day
// does and ends at its own marker.
Axis axisOf(const PainGrafPlot::Markers& m, PainPeriod::Scale scale) {
  switch (scale) {
    case PainPeriod::Scale::Day:
      return {m.level[0].x, m.maxDayWeek.x - m.level[0].x};
    case PainPeriod::Scale::Week:
      return {m.minWeek.x, m.maxDayWeek.x - m.minWeek.x};
    case PainPeriod::Scale::Month:
      return {m.level[0].x, m.max.x - m.level[0].x};
  }
  // Reached only by a value outside the enum, which is treated as a month.
  return {m.level[0].x, m.max.x - m.level[0].x};
}

}  // namespace

platform::Result<PainGrafPlot::Markers> PainGrafPlot::Markers::read(const engine::SvgDocument& artwork) {
  Markers m;
  std::string missing;
  auto at = [&](const std::string& id) {
    const auto box = artwork.bounds(id);
    if (!box && missing.empty()) missing = id;
    return box ? Spot{box->x, box->y} : Spot{};
  };
  for (std::size_t i = 0; i < m.level.size(); ++i) m.level[i] = at("level" + std::to_string(i));
  m.max = at("max");
  m.maxDayWeek = at("max_dayWeek");
  m.min = at("min");
  m.minWeek = at("minWeek");
  if (!missing.empty()) return platform::Error{"the graph artwork has no marker \"" + missing + "\""};
  for (const PainPeriod::Scale scale :
       {PainPeriod::Scale::Day, PainPeriod::Scale::Week, PainPeriod::Scale::Month}) {
    // Every scale needs a width above zero, or later samples would not lie further right. The
    // negated test refuses a NaN width too.
    if (!(axisOf(m, scale).width > 0)) {
      return platform::Error{"the graph artwork's " + std::string(PainPeriod::nameOf(scale)) +
                             " plot ends before it starts"};
    }
  }
  return m;
}

PainGrafPlot::Spot PainGrafPlot::pointOf(const Markers& markers, PainPeriod::Scale scale,
                                         const PainPeriod& period, const PainPointVO& sample) {
  const Axis axis = axisOf(markers, scale);
  // The offset over the milliseconds per pixel, multiplied out first: the period's last
  // millisecond then lands exactly on the plot's right end instead of a rounding short of it.
  auto span = static_cast<double>(period.end - period.start);
  // A month's axis is 31 days wide, as its day labels are placed: a shorter month's days
  // keep their places and the month ends short of the right end.
  if (scale == PainPeriod::Scale::Month) {
    constexpr double DAY_MS = 86'400'000.0;
    const double days = std::round(span / DAY_MS);
    if (days > 0) span = span * MONTH_AXIS_DAYS / days;
  }
  const double x =
      std::trunc(axis.origin + static_cast<double>(sample.time - period.start) * axis.width / span);
  // The model lets only levels 0 to 5 in; anything else would reach past the markers.
  const auto level = static_cast<std::size_t>(std::clamp(sample.level, 0, 5));
  return {x, markers.level[level].y};
}

// The points keep the order of the selection, which therefore decides how the line runs and which
// dot ends on top.
std::vector<PainGrafPlot::Command> PainGrafPlot::commands(const Markers& markers, PainPeriod::Scale scale,
                                                          const PainPeriod& period,
                                                          std::span<const PainPointVO> selected) {
  std::vector<Command> out;
  if (selected.empty()) return out;
  std::vector<Spot> points;
  points.reserve(selected.size());
  for (const PainPointVO& sample : selected) points.push_back(pointOf(markers, scale, period, sample));

  const LineStyle pale{1, FILL_COLOR, FILL_ALPHA};
  // Enough for the longest case: n samples need 2n + 10 commands, n of them dots.
  out.reserve(points.size() * 2 + 12);
  // One sample gives no line, so its level is shown as a shaded band reaching down to the min
  // marker: with that marker at y 300 and the sample at 180, the band is 120 high.
  if (points.size() == 1) {
    const Spot p = points.front();
    out.emplace_back(BeginFill{FILL_COLOR, FILL_ALPHA});
    out.emplace_back(pale);
    out.emplace_back(Rect{markers.min.x, p.y, markers.max.x - markers.level[0].x, markers.min.y - p.y});
    out.emplace_back(EndFill{});
  } else {
    // The shaded outline runs from the max marker to the min marker, up to the first sample's
    // level, along the samples, out to the right edge at the last level and back. The style
    // changes on the way, so only the stretch between the first and last sample gets the strong
    // line and the sides stay pale.
    const Spot first = points.front();
    out.emplace_back(BeginFill{FILL_COLOR, FILL_ALPHA});
    out.emplace_back(pale);
    out.emplace_back(MoveTo{markers.max});
    out.emplace_back(LineTo{markers.min});
    out.emplace_back(LineTo{{markers.min.x, first.y}});
    out.emplace_back(LineTo{first});
    out.emplace_back(LineStyle{2, LINE_COLOR, 1});
    // Stops before the last point, which is added below; with two samples the loop does not run at
    // all.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) out.emplace_back(LineTo{points[i]});
    const Spot last = points.back();
    out.emplace_back(LineTo{last});
    out.emplace_back(pale);
    out.emplace_back(LineTo{{markers.max.x, last.y}});
    out.emplace_back(LineTo{markers.max});
    out.emplace_back(EndFill{});
  }
  // Dots follow the closed shape, as they take no part in the outline.
  for (const Spot& p : points) out.emplace_back(Dot{p});
  return out;
}

// Plays the commands in order, but first gathers consecutive line ends with the same x and draws
// at most four of them. Ends at y 10, 50, 30 and 20 become 10, 50 and 20: the same column is
// covered and the line leaves it at the same point.
void PainGrafPlot::drawShapes(std::span<const Command> commands, engine::Drawing& layer) {
  // The line ends of the current run at one x, not yet played.
  std::vector<Spot> column;
  auto flush = [&] {
    if (column.empty()) return;
    const auto [highest, lowest] = std::minmax_element(
        column.begin(), column.end(), [](const Spot& a, const Spot& b) { return a.y < b.y; });
    // Between its first and last end the run only goes up and down its column, which
    // these four ends cover.
    std::optional<Spot> played;
    for (const Spot& end : {column.front(), *highest, *lowest, column.back()}) {
      // The first or last end is often also the highest or lowest, and drawing to it twice in a
      // row would add nothing.
      if (played == end) continue;
      layer.lineTo(end.x, end.y);
      played = end;
    }
    column.clear();
  };
  for (const Command& command : commands) {
    if (const auto* l = std::get_if<LineTo>(&command)) {
      // Exact comparison is enough here, because pointOf cuts sample positions to whole units.
      if (!column.empty() && column.front().x != l->to.x) flush();
      column.push_back(l->to);
      continue;
    }
    // Left for placeDots, without ending the current run.
    if (std::holds_alternative<Dot>(command)) continue;
    // Pending line ends must be drawn before the command takes effect, or a new style would colour
    // lines that belong to the old one.
    flush();
    if (const auto* c = std::get_if<LineStyle>(&command)) {
      layer.lineStyle(c->thickness, c->color, c->alpha);
    } else if (const auto* f = std::get_if<BeginFill>(&command)) {
      layer.beginFill(f->color, f->alpha);
    } else if (std::holds_alternative<EndFill>(command)) {
      layer.endFill();
    } else if (const auto* m = std::get_if<MoveTo>(&command)) {
      layer.moveTo(m->to.x, m->to.y);
    } else if (const auto* r = std::get_if<Rect>(&command)) {
      layer.drawRect(r->x, r->y, r->width, r->height);
    }
  }
  // A list that ends with line ends has no later command to bring them out.
  flush();
}

void PainGrafPlot::placeDots(std::span<const Command> commands, engine::Drawing& onto,
                             const std::shared_ptr<const engine::VectorGraphic>& dot, double scale) {
  if (!dot) return;
  // Half the scaled size is taken off each position so that the dot is centred on its sample.
  const double halfWidth = dot->width() * scale / 2;
  const double halfHeight = dot->height() * scale / 2;
  // From the last dot back, the first at each pixel is the one on top there.
  std::vector<std::pair<double, double>> onTop;
  std::set<std::pair<double, double>> taken;
  for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
    const auto* d = std::get_if<Dot>(&*it);
    if (!d) continue;
    // Rounding can bring neighbours together: at scale 0.5 with a dot 10 wide, x 100 gives 47.5
    // and x 101 gives 48, and both become 48. At equal height only the later sample's dot is kept.
    const std::pair<double, double> pixel{std::round(d->at.x * scale - halfWidth),
                                          std::round(d->at.y * scale - halfHeight)};
    if (taken.insert(pixel).second) onTop.push_back(pixel);
  }
  // Walking the kept dots backwards restores the order of the samples, so where dots partly
  // overlap the later one still lies on top.
  for (auto it = onTop.rbegin(); it != onTop.rend(); ++it) onto.place(dot, it->first, it->second, scale);
}

}  // namespace vlback
