/*
 * Shows a check control for each pain spot over a picture of the body. While the screen is up the
 * selection lives in those controls; Next and the back button copy it to the model and to local
 * storage. The controls in spots_ and the entries of PainPositionVO::spots() are matched by index,
 * so both must keep the same order. defferedStart fills spots_, and while it is empty neither
 * button touches the stored selection.
 */
#include "app/screens/PainLocator.h"

#include <algorithm>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/screens/ExercisesPlan.h"
#include "app/utils/LocalStorage.h"
#include "app/vo/PainPositionVO.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "kit/Check.h"
#include "kit/Header.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

constexpr float BANNER_Y = 6;
constexpr double BANNER_GAP_PHONE = 30;
constexpr double BANNER_Y_TABLET = 20;
constexpr double BANNER_GAP_TABLET = 40;
constexpr int SCROLL_OVERLAP = 4;

// A spot is called by its pain area; the arms and legs, two spots each, also say which
// side of the picture they are on.
std::string spotName(const PainPositionVO& spot) {
  std::string name = ExercisesPlan::resolvePainAreaName(spot.id);
  constexpr int CENTRE_LINE = 171;
  // A spot at x = 171 gets no suffix; 170 would add " (left)" and 172 " (right)".
  if (spot.x != CENTRE_LINE) name += spot.x < CENTRE_LINE ? " (left)" : " (right)";
  return name;
}

}  // namespace

PainLocator::PainLocator() : VLScreen("Me and my back", "Home", "Next", [this] { navigateToPainLevels(); }) {
  useContainers = false;
}

void PainLocator::initContent() {
  // PainLevels::backTarget returns this value, so going back from there leads here.
  model->painLevelBackScreen = std::string(Main::PAIN_LOCATOR);
}

void PainLocator::defferedStart() {
  VLScreen::defferedStart();
  auto area = std::make_unique<kit::ScrollContainer>();
  // Without a layout the items keep the positions set below, which the spots need to stay on the
  // body.
  area->setLayout(nullptr);
  area->horizontalScrollPolicy = kit::ScrollPolicy::Off;
  area->setPosition(static_cast<float>(menuWidth), static_cast<float>(headHeight - SCROLL_OVERLAP));
  // The height grows by the same few pixels that the top moves up, so the bottom edge stays at the
  // foot of the stage.
  area->setSize(static_cast<float>(wid), static_cast<float>(hei - headHeight + SCROLL_OVERLAP));
  const float bodyTop = addBanner(*area);

  const engine::Texture* bodyTexture = Assets::getTextureByID("man_pain_loc");
  // The picture is centred at its scaled width. A texture 342 wide on a stage of 640 at scale 1
  // gives 149, so a spot at x = 171 lands on 320, the middle. Without a texture the body starts at
  // 0.
  const float bodyLeft =
      bodyTexture ? std::floor((wid - bodyTexture->width() * static_cast<float>(scale)) / 2) : 0;
  auto body = Assets::getImageByID("man_pain_loc");
  body->setPosition(bodyLeft, bodyTop);
  body->setTouchable(false);
  area->addItem(std::move(body));

  // A selection that was never stored counts as empty, so no spot starts out marked.
  const std::vector<std::string> marked = model->painLocations_arr.value_or(std::vector<std::string>{});
  for (const PainPositionVO& spot : PainPositionVO::spots()) {
    auto check = std::make_unique<kit::Check>();
    check->addStyleName(Assets::VL_PAIN_SPOT);
    check->setAccessibleName(spotName(spot));
    check->setSelected(std::find(marked.begin(), marked.end(), spot.id) != marked.end());
    check->setPosition(bodyLeft + static_cast<float>(spot.x * scale),
                       bodyTop + static_cast<float>(spot.y * scale));
    spots_.push_back(&area->addItem(std::move(check)));
  }
  // Under the header, which it meets a few pixels early, so the header's buttons keep
  // every touch.
  const std::size_t below = header ? childIndex(*header).value_or(numChildren()) : numChildren();
  // Taken before the move below empties area; the container itself stays where it is, so this
  // pointer and those in spots_ remain valid.
  scrollArea_ = area.get();
  addChildAt(std::move(area), below);
  // Named once they have joined the display and taken their look.
  for (std::size_t i = 0; i < spots_.size(); ++i) spots_[i]->setName(PainPositionVO::spots()[i].id);
}

float PainLocator::addBanner(kit::ScrollContainer& area) {
  const auto s = static_cast<float>(scale);
  if (isOnTablet) {
    auto banner = Assets::getImageByID("painLocatorTop_tablet", 1);
    const engine::Texture* texture = banner->texture();
    // The banner takes 80% of the width after a margin of 10%: on a stage 768 wide, 614 from x =
    // 76.
    const float width = static_cast<float>(static_cast<int>(0.8 * wid));
    if (texture) banner->setScale(width / texture->width());
    banner->setPosition(static_cast<float>(static_cast<int>(0.1 * wid)), std::round(BANNER_Y_TABLET * s));
    banner->setTouchable(false);
    // Read before the move, and after scaling, so the body starts below the banner as shown.
    const float shownHeight = banner->height();
    area.addItem(std::move(banner));
    return std::round(BANNER_Y + shownHeight + static_cast<float>(BANNER_GAP_TABLET * s));
  }
  auto banner = Assets::getImageByID("painLocatorTop");
  const engine::Texture* texture = banner->texture();
  banner->setPosition(std::floor((wid - banner->width()) / 2), BANNER_Y);
  banner->setTouchable(false);
  area.addItem(std::move(banner));
  // The texture's height is unscaled, so it is multiplied here together with the gap. At scale 0.5
  // a banner 100 high gives 6 + (100 + 30) * 0.5 = 71. Without a texture the gap alone is used.
  return std::round(BANNER_Y + (texture ? texture->height() + BANNER_GAP_PHONE : BANNER_GAP_PHONE) * s);
}

std::vector<std::string> PainLocator::markedIds() const {
  std::vector<std::string> ids;
  const auto& all = PainPositionVO::spots();
  for (std::size_t i = 0; i < spots_.size() && i < all.size(); ++i) {
    if (spots_[i]->isSelected()) ids.push_back(all[i].id);
  }
  return ids;
}

void PainLocator::updateModelAndCache() {
  // The model is set first because the cache is written from its copy. An empty result is stored
  // too, which clears earlier marks; without storage only the model changes.
  model->painLocations_arr = markedIds();
  if (model->storage) model->storage->cachePainLocations(*model->painLocations_arr);
}

void PainLocator::navigateToPainLevels() {
  // Before the spots exist there is no selection to save: the stored one stays as it is.
  if (spots_.empty()) return;
  updateModelAndCache();
  std::string joined;
  // The comma goes before each id but the first, so "a" and "b" give "a,b".
  for (const std::string& id : *model->painLocations_arr) joined += (joined.empty() ? "" : ",") + id;
  trackEvent("painLocationsSelected " + joined);
  // With nothing marked, the empty selection has been saved and tracked but the screen stays.
  if (!model->painLocations_arr->empty()) loadScreen(std::string(Main::PAIN_LEVELS));
}

void PainLocator::onBackButton() {
  // Saved before the base class handles the button, since that may leave the screen.
  if (!spots_.empty()) updateModelAndCache();
  VLScreen::onBackButton();
}

}  // namespace vlback
