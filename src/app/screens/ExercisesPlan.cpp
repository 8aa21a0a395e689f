/*
 * Builds a plan from the pain spots marked in the model: an opening text, then for each distinct
 * area a heading and a grid of its exercises. Spot ids become area numbers, which give both the
 * area's name and its exercises. The items form a chain, each anchored to the index of the one
 * above, so they must be added in reading order. A tapped thumbnail goes through loadExercise to
 * the Exercise screen.
 */
#include "app/screens/ExercisesPlan.h"

#include <charconv>
#include <optional>
#include <set>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/VideoThumb.h"
#include "app/utils/Relative.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/ScrollContainer.h"
#include "kit/TiledRowsLayout.h"

namespace vlback {

namespace {

// below is the container index of the item that top is measured from; left out, nothing is tied
// and top counts from the container's edge.
kit::AnchorData tie(float left, float top, std::optional<std::size_t> below = std::nullopt) {
  kit::AnchorData anchor;
  anchor.left = left;
  anchor.top = top;
  anchor.topAnchor = below;
  return anchor;
}

}  // namespace

ExercisesPlan::ExercisesPlan() : VLScreen("Exercise plan", "Back") {}

// The name also serves initContent as the key for dropping doubles, so spots that share a name
// here share one group: 5 with 8, and 6 with 7.
std::string ExercisesPlan::resolvePainAreaName(std::string_view spotId) {
  switch (painAreaNumber(spotId)) {
    case 1:
      return "Neck & Headache";
    case 2:
      return "Dorsal Pain";
    case 3:
      return "Low Back Pain";
    case 4:
      return "Buttock Pain";
    case 5:
    case 8:
      return "Leg pain";
    case 6:
    case 7:
      return "Arm Pain";
    default:
      return "";
  }
}

int ExercisesPlan::painAreaNumber(std::string_view spotId) {
  constexpr std::string_view PREFIX = "id_";
  if (!spotId.starts_with(PREFIX)) return -1;
  const std::string_view digits = spotId.substr(PREFIX.size());
  int n = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole remainder must be a number: "id_6" gives 6, while "id_", "id_6a" and a value too
  // large for an int give -1.
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  return n;
}

void ExercisesPlan::initContent() {
  if (!container) return;
  const auto s = static_cast<float>(scale);
  auto top = std::make_unique<kit::Label>(TOP_TEXT);
  top->setTextFormat(Assets::getInstance().helvRom24Dark);
  top->setWordWrap(true);
  top->setWidth(static_cast<float>(contentWid));
  // The index the opening text is about to take, read before it is added; the first heading hangs
  // from it.
  std::size_t previous = container->numItems();
  container->addItem(std::move(top), tie(static_cast<float>(leftEdge), static_cast<float>(relativeY(50))));

  const auto headingFormat = engine::makeTextFormat(
      Assets::getInstance().HelveticaRoman, static_cast<int>((isOnTablet ? 38 : 30) * scale), 0x472F91);
  std::set<std::string> shown;
  // With no locations recorded the loop has nothing to run over and the page holds just the
  // opening text.
  for (const std::string& spot : model->painLocations_arr.value_or(std::vector<std::string>{})) {
    const std::string area = resolvePainAreaName(spot);
    // The second arm or leg selects the same exercises as the first.
    if (!shown.insert(area).second) continue;
    auto heading = std::make_unique<kit::Label>(GROUP_PREFIX + area);
    heading->setTextFormat(headingFormat);
    heading->setWordWrap(true);
    heading->setWidth(static_cast<float>(contentWid));
    container->addItem(std::move(heading),
                       tie(static_cast<float>(leftEdge), static_cast<float>(relativeY(30)), previous));
    const std::size_t headingIndex = container->numItems() - 1;

    auto tiles = std::make_unique<kit::TiledRowsLayout>();
    tiles->horizontalGap = 10 * s;
    tiles->verticalGap = -20 * s;
    // The rows overlap by the pictures' transparent bottom margin; the columns stand
    // centred with the same inset on both sides.
    tiles->padding.left = 20 * s;
    tiles->padding.right = 20 * s;
    tiles->horizontalAlign = kit::HorizontalAlign::Center;
    auto grid = std::make_unique<kit::LayoutGroup>();
    grid->setLayout(std::move(tiles));
    // The grid spans the full screen width from left 0, unlike the headings, and its own padding
    // provides the inset.
    grid->setWidth(static_cast<float>(wid));
    // Uses the number of the first spot in the group: with id_7 marked before id_6, the exercises
    // are those of area 7.
    for (const Model::ExercisePtr& exercise : model->getExercisesByPainIDX(painAreaNumber(spot))) {
      grid->addItem(std::make_unique<VideoThumb>(
          exercise, [this](const Model::ExercisePtr& chosen) { loadExercise(chosen); }));
    }
    container->addItem(std::move(grid), tie(0.f, 0.f, headingIndex));
    // The next heading hangs from this grid. In a container that began empty the text is 0, the
    // first heading 1, its grid 2, and the second heading 3 is tied to 2.
    previous = container->numItems() - 1;
  }
}

void ExercisesPlan::loadExercise(const Model::ExercisePtr& exercise) {
  trackEvent("exBtn_pressed_" + exercise->animID);
  // The selection and the way back are set before loading, since the Exercise screen reads the
  // selection while it is constructed.
  model->selectedExerciseVO = exercise;
  model->exScreenBackTo = std::string(Main::EXERCISE_PLAN);
  loadScreen(std::string(Main::EXERCISE));
}

}  // namespace vlback
