/*
 * Presents the exercise catalogue as a list of names or a grid of thumbnails and opens the one
 * tapped. The mode lives in the model: initContent sets the switch from it, defferedStart builds
 * the matching view, and onDisplayModeChange stores the new choice before changing views. Both
 * views report a tap as an index into exercises_arr, which loadExercise turns into the selection
 * for the Exercise screen.
 */
#include "app/screens/Exercises.h"

#include <any>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/ExerciseGrid.h"
#include "app/ui/VLSwitchButton.h"
#include "kit/ItemRenderer.h"
#include "kit/List.h"
#include "kit/TiledRowsLayout.h"
#include "kit/VerticalLayout.h"

namespace vlback {

Exercises::Exercises() : VLScreen("Exercise library", "Home") {
  theme = "orange";
  useContainers = false;
}

void Exercises::initContent() {
  buildSwitchButtonHeader("exSwitch_list", "exSwitch_grid");
  if (switchBtn) switchBtn->setTexture(model->exerciseViewListMode);
}

void Exercises::defferedStart() {
  VLScreen::defferedStart();
  if (model->exerciseViewListMode) {
    renderList();
  } else {
    renderGridList();
  }
}

void Exercises::onDisplayModeChange(bool listMode) {
  // Stored in the model rather than the screen, so the next visit opens in the same mode.
  model->exerciseViewListMode = listMode;
  if (listMode) {
    renderList();
  } else {
    renderGridList();
  }
  trackEvent("toggleViewMode", listMode ? "list" : "grid");
}

// Gives both views the same area, from below the header to the bottom of the screen: with hei 960
// and nextAvailablyY 150 the height is 810.
void Exercises::placeView(kit::List& view) const {
  view.setPosition(static_cast<float>(menuWidth), static_cast<float>(nextAvailablyY));
  view.setSize(static_cast<float>(wid), static_cast<float>(hei - nextAvailablyY));
  view.setElastic(true);
}

void Exercises::renderList() {
  if (grid_) grid_->setVisible(false);
  // The view is built once; hiding it instead of removing it keeps list_ valid for the next
  // switch.
  if (list_) {
    list_->setVisible(true);
    return;
  }
  const auto s = static_cast<float>(scale);
  auto list = std::make_unique<kit::List>();
  list->setName("exercise_list");
  list->setAccessibleName("Exercises");
  list->addStyleName(Assets::EXERCISE_LIST);
  list->setLabelField("name");
  auto rows = std::make_unique<kit::VerticalLayout>();
  // Only the rows in view need renderers, however long the catalogue is.
  rows->useVirtualLayout = true;
  rows->horizontalAlign = kit::HorizontalAlign::Justify;
  rows->verticalAlign = kit::VerticalAlign::Top;
  rows->gap = 8 * s;
  rows->padding = {(isOnTablet ? 28 : 16) * s, 30 * s, 30 * s, 30 * s};
  list->setLayout(std::move(rows));
  std::vector<std::any> items;
  for (const Model::ExercisePtr& exercise : model->exercises_arr)
    items.emplace_back(kit::ItemRecord{{"name", exercise->name}, {"id", exercise->id}});
  list->setItems(std::move(items));
  list->isSelectable = false;
  list->onItemTriggered = [this](std::size_t index) {
    // The catalogue is read at the time of the tap, so the index is checked against its present
    // size.
    if (index < model->exercises_arr.size()) loadExercise(model->exercises_arr[index]);
  };
  placeView(*list);
  list_ = &addChild(std::move(list));
}

void Exercises::renderGridList() {
  if (list_) list_->setVisible(false);
  if (grid_) {
    grid_->setVisible(true);
    return;
  }
  const auto s = static_cast<float>(scale);
  Assets& assets = Assets::getInstance();
  auto grid = std::make_unique<kit::List>();
  grid->setName("exercise_grid_list");
  grid->setAccessibleName("Exercises");
  ExerciseGrid::nameTiles(*grid);
  grid->addStyleName(Assets::EXERCISE_GRID_LIST);
  auto tiles = std::make_unique<kit::TiledRowsLayout>();
  tiles->useVirtualLayout = true;
  tiles->horizontalAlign = kit::HorizontalAlign::Center;
  tiles->horizontalGap = 20 * s;
  tiles->verticalGap = 20 * s;
  tiles->padding.top = 20 * s;
  grid->setLayout(std::move(tiles));
  // The sizes are captured by value because the list keeps this function after renderGridList has
  // returned.
  grid->setItemRendererProperties(
      [w = assets.exThumbWid, h = assets.exThumbHei](kit::DefaultListItemRenderer& cell) {
        cell.setSize(static_cast<float>(w), static_cast<float>(h));
      });
  std::vector<std::any> items;
  for (const Assets::ThumbRecord& thumb : assets.ex_videoThumbs_arr) items.emplace_back(thumb);
  grid->setItems(std::move(items));
  grid->isSelectable = false;
  // Grid and catalogue share one order.
  grid->onItemTriggered = [this](std::size_t index) {
    if (index < model->exercises_arr.size()) loadExercise(model->exercises_arr[index]);
  };
  placeView(*grid);
  grid_ = &addChild(std::move(grid));
}

void Exercises::loadExercise(const Model::ExercisePtr& exercise) {
  // Must be set before the screen is loaded, as the Exercise constructor reads the selection for
  // its title and content.
  model->selectedExerciseVO = exercise;
  model->exScreenBackTo = std::string(Main::EXERCISES);
  loadScreen(std::string(Main::EXERCISE));
}

}  // namespace vlback
