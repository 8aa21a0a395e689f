/*
 * Draws recorded pain samples for a day, week or month as one textured image, with arrows to step
 * between periods. create checks the scale, width, drawings, texts, markers and frames up front,
 * so a graph that exists has found its artwork. Render requests then go through renderData, which
 * sets the current date, picks that period's samples, paints shapes on the artwork's overlay,
 * composes artwork and dots into a picture and has updateTexture turn it into the shown image. No
 * image exists until the first such request.
 */
#include "app/ui/PainGraf.h"

#include <string>

#include "app/Assets.h"
#include "app/GraphicsLibrary.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/PainGrafImage.h"
#include "app/ui/PainGrafSummary.h"
#include "engine/vector/Rasteriser.h"
#include "kit/Button.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

constexpr std::string_view DATE_RANGE = "dateRange_txt";
constexpr std::string_view NO_DATA = "noDataFoundGFX";

// Design sizes of the arrows, in the artwork's own units.
constexpr double ARROW_SIDE_TABLET = 90;
constexpr double ARROW_SIDE_PHONE = 80;
constexpr double PREV_X = -4;
constexpr double NEXT_X = 516;
constexpr double ARROWS_Y = 250;

}  // namespace

platform::Result<std::unique_ptr<PainGraf>> PainGraf::create(std::string_view timeScale, double width) {
  return create(timeScale, width, Model::getInstance().recordedPainData_arr);
}

platform::Result<std::unique_ptr<PainGraf>> PainGraf::create(std::string_view timeScale, double width,
                                                             const std::vector<PainPointVO>& samples) {
  const auto scale = PainPeriod::scaleNamed(timeScale);
  if (!scale) return platform::Error{"the pain graph has no time scale \"" + std::string(timeScale) + "\""};
  // Written as negated tests so that a NaN width is refused along with zero, negative and too
  // large ones.
  if (!(width > 0) || !(width <= engine::Rasteriser::MAX_SIDE)) {
    return platform::Error{"the pain graph cannot be " + std::to_string(width) + " pixels wide"};
  }
  auto artwork = GraphicsLibrary::instance().createDrawing(ARTWORK);
  if (!artwork) return platform::Error{artwork.error()};
  auto dot = GraphicsLibrary::instance().createDrawing(DOT);
  if (!dot) return platform::Error{dot.error()};
  engine::SvgDocument& art = artwork.value();
  if (const platform::Status hidden = art.setVisible(NO_DATA, false); !hidden.ok()) {
    return platform::Error{hidden.error()};
  }
  if (const platform::Status label = art.setText(DATE_RANGE, ""); !label.ok()) {
    return platform::Error{label.error()};
  }
  // Read while the first frame shows, as a new document does: every frame keeps them there.
  auto markers = PainGrafPlot::Markers::read(art);
  if (!markers) return platform::Error{markers.error()};
  for (std::string_view frame : {PainPeriod::DAY, PainPeriod::WEEK, PainPeriod::MONTH}) {
    if (const platform::Status shown = art.showFrame(frame); !shown.ok())
      return platform::Error{shown.error()};
  }
  // Pixels per artwork unit: artwork 600 units wide drawn 300 pixels wide gives 0.5. Taken now,
  // because the document is moved away in the next statement.
  const double artworkScale = width / art.width();
  return std::unique_ptr<PainGraf>(
      new PainGraf(*scale, artworkScale, std::make_shared<engine::SvgDocument>(std::move(artwork).value()),
                   std::make_shared<engine::SvgDocument>(std::move(dot).value()), markers.value(), samples));
}

PainGraf::PainGraf(PainPeriod::Scale scale, double artworkScale, std::shared_ptr<engine::SvgDocument> artwork,
                   std::shared_ptr<const engine::VectorGraphic> dot, PainGrafPlot::Markers markers,
                   const std::vector<PainPointVO>& samples)
    : timeScale_(scale),
      artworkScale_(artworkScale),
      artwork_(std::move(artwork)),
      dot_(std::move(dot)),
      markers_(markers),
      samples_(samples) {
  showFrameOfScale();
  prev_btn_ = &addArrow(Assets::BUTTON_PREV, PREV_X, &PainGraf::renderPrevData);
  next_btn_ = &addArrow(Assets::BUTTON_NEXT, NEXT_X, &PainGraf::renderNextData);
  nameArrows();
}

void PainGraf::nameArrows() {
  // The arrows show no text: they are called by the period they step to.
  const std::string period(PainPeriod::nameOf(timeScale_));
  prev_btn_->setAccessibleName("Previous " + period);
  next_btn_->setAccessibleName("Next " + period);
}

kit::Button& PainGraf::addArrow(const char* style, double x, void (PainGraf::*action)()) {
  // A graph made outside the application (a tool, a test) takes the phone's size.
  const bool tablet = Main::inst && Main::inst->isOnTablet;
  // Sizes and positions go from artwork units to pixels: at a scale of 0.5 a phone's arrow is 40
  // pixels square, the two stand at x -2 and 258, and their tops are at 125.
  const auto side = static_cast<float>((tablet ? ARROW_SIDE_TABLET : ARROW_SIDE_PHONE) * artworkScale_);
  auto button = std::make_unique<kit::Button>();
  button->addStyleName(style);
  button->setSize(side, side);
  button->setX(static_cast<float>(x * artworkScale_));
  button->setY(static_cast<float>(ARROWS_Y * artworkScale_));
  button->onTriggered = [this, action] { (this->*action)(); };
  return addChild(std::move(button));
}

int PainGraf::getGraphHeight() const {
  // Drops the fraction: 401 units at a scale of 0.5 give 200.
  return static_cast<int>(artwork_->height() * artworkScale_);
}

void PainGraf::renderDefaultData() {
  renderData(Mode::Current);
}
void PainGraf::renderPrevData() {
  renderData(Mode::Prev);
}
void PainGraf::renderNextData() {
  renderData(Mode::Next);
}

// An unknown name is refused before anything changes. Otherwise the date is kept, so going from
// day to week shows the week around the day in view. The frame is switched before rendering, which
// takes the artwork as it then stands.
void PainGraf::changeDataRange(std::string_view timeScale) {
  const auto scale = PainPeriod::scaleNamed(timeScale);
  if (!scale) {
    platform::logError("PainGraf: no time scale \"", timeScale, "\"; the graph stays as it is");
    return;
  }
  timeScale_ = *scale;
  showFrameOfScale();
  nameArrows();
  renderData(Mode::Keep);
}

void PainGraf::showFrameOfScale() {
  // Every frame was found when the graph was made.
  const platform::Status shown = artwork_->showFrame(PainPeriod::nameOf(timeScale_));
  if (!shown.ok()) platform::logError("PainGraf: ", shown.error());
}

// A step starts from the date the last call stored, so repeated presses walk further through the
// periods; Current returns to the present whatever came before.
void PainGraf::renderData(Mode mode) {
  const std::int64_t now = platform::Services::current().clock->wallMs();
  // Before the first rendering there is no date to step from or keep: the present stands in.
  const std::int64_t from = currentDate_.value_or(now);
  switch (mode) {
    case Mode::Current:
      currentDate_ = now;
      break;
    case Mode::Prev:
      currentDate_ = PainPeriod::step(timeScale_, from, -1);
      break;
    case Mode::Next:
      currentDate_ = PainPeriod::step(timeScale_, from, 1);
      break;
    case Mode::Keep:
      currentDate_ = from;
      break;
  }
  // The label, the samples and the plot below are all taken from this one period, so it must be
  // settled before them.
  period_ = PainPeriod::around(timeScale_, *currentDate_);
  if (const platform::Status set = artwork_->setText(DATE_RANGE, period_.label); !set.ok()) {
    platform::logError("PainGraf: ", set.error());
  }
  selected_ = period_.select(samples_);
  plot_ = PainGrafPlot::commands(markers_, timeScale_, period_, selected_);
  // Shown just when the period holds no samples, and hidden again by the next period that has
  // some.
  if (const platform::Status set = artwork_->setVisible(NO_DATA, selected_.empty()); !set.ok()) {
    platform::logError("PainGraf: ", set.error());
  }
  // The artwork's overlay is its drawing layer: painted over it, in its coordinates.
  engine::Drawing& layer = artwork_->overlay();
  // The overlay lives as long as the artwork; without this the shapes of the last period would
  // stay among the new ones.
  layer.clear();
  PainGrafPlot::drawShapes(plot_, layer);
  picture_.clear();
  picture_.place(artwork_, 0, 0, artworkScale_);
  PainGrafPlot::placeDots(plot_, picture_, dot_, artworkScale_);
  updateTexture();
}

// On failure it returns before touching image_, so an earlier picture stays with its own label and
// summary.
void PainGraf::updateTexture() {
  // The picture holds the artwork already scaled.
  auto texture = Assets::getTextureFromMCInstance(picture_, 1);
  if (!texture) {
    platform::logError("PainGraf: the graph cannot be drawn: ", texture.error());
    return;
  }
  if (!image_) {
    auto image = std::make_unique<PainGrafImage>(std::move(texture).value(), period_.label);
    image_ = image.get();
    // Index 0 puts the image under the arrows, which the constructor added before it; later
    // renderings replace its texture and label in place.
    addChildAt(std::move(image), 0);
  } else {
    image_->replace(std::move(texture).value(), period_.label);
  }
  image_->setSummary(PainGrafSummary::describe(timeScale_, period_, selected_));
}

}  // namespace vlback
