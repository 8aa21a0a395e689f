#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ui/PainGrafPlot.h"
#include "app/ui/PainPeriod.h"
#include "app/vo/PainPointVO.h"
#include "engine/DisplayObjectContainer.h"
#include "engine/vector/Drawing.h"
#include "engine/vector/SvgDocument.h"
#include "platform/Result.h"

namespace kit {
class Button;
}

namespace vlback {

class PainGrafImage;

// The dashboard's graph of the recorded pain levels over one day, week or month, with
// arrows to the period before and after. The artwork carries the axes of each scale;
// the samples are drawn onto its drawing layer and the whole is rasterised into one
// texture per rendering. Every rendering reads the sample list afresh, so a sample
// recorded since shows at the next one.
class PainGraf : public engine::DisplayObjectContainer {
 public:
  static constexpr std::string_view ARTWORK = "PainGrafGFX";
  static constexpr std::string_view DOT = "PainDotGFX";

  // The graph of the model's samples for the time scale, its artwork scaled to `width`
  // pixels. It draws nothing until a rendering. Fails for an unknown time scale, a width
  // of no pixels or more than a texture can hold, or artwork that lacks a part it needs.
  static platform::Result<std::unique_ptr<PainGraf>> create(std::string_view timeScale, double width);
  // The same over any live sample list, which must outlive the graph.
  static platform::Result<std::unique_ptr<PainGraf>> create(std::string_view timeScale, double width,
                                                            const std::vector<PainPointVO>& samples);

  // The artwork's height after scaling, in whole pixels.
  int getGraphHeight() const;
  // The period that holds the present moment.
  void renderDefaultData();
  // One period back or forward. Before any rendering they step from the present moment.
  void renderPrevData();
  void renderNextData();
  // Another scale around the same date; an unknown one is logged and changes nothing.
  void changeDataRange(std::string_view timeScale);

  PainPeriod::Scale timeScale() const { return timeScale_; }
  // The date the shown period is built around; none until the first rendering.
  const std::optional<std::int64_t>& currentDate() const { return currentDate_; }
  const PainPeriod& period() const { return period_; }
  const std::vector<PainPointVO>& selectedSamples() const { return selected_; }
  // The plot of the last rendering, as pen commands in the artwork's coordinates.
  const std::vector<PainGrafPlot::Command>& plot() const { return plot_; }
  const engine::SvgDocument& artwork() const { return *artwork_; }
  double artworkScale() const { return artworkScale_; }
  // The picture of the last rendering; null before the first.
  const PainGrafImage* image() const { return image_; }
  kit::Button& prevButton() const { return *prev_btn_; }
  kit::Button& nextButton() const { return *next_btn_; }

 private:
  enum class Mode { Current, Prev, Next, Keep };

  PainGraf(PainPeriod::Scale scale, double artworkScale, std::shared_ptr<engine::SvgDocument> artwork,
           std::shared_ptr<const engine::VectorGraphic> dot, PainGrafPlot::Markers markers,
           const std::vector<PainPointVO>& samples);
  kit::Button& addArrow(const char* style, double x, void (PainGraf::*action)());
  void showFrameOfScale();
  void nameArrows();
  void renderData(Mode mode);
  void updateTexture();

  PainPeriod::Scale timeScale_;
  double artworkScale_;
  std::shared_ptr<engine::SvgDocument> artwork_;
  // What is rasterised: the artwork, scaled, with the dots on whole pixels over it.
  engine::Drawing picture_;
  std::shared_ptr<const engine::VectorGraphic> dot_;
  PainGrafPlot::Markers markers_;
  const std::vector<PainPointVO>& samples_;
  std::optional<std::int64_t> currentDate_;
  PainPeriod period_;
  std::vector<PainPointVO> selected_;
  std::vector<PainGrafPlot::Command> plot_;
  PainGrafImage* image_ = nullptr;
  kit::Button* prev_btn_ = nullptr;
  kit::Button* next_btn_ = nullptr;
};

}  // namespace vlback
