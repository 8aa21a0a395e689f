#include "app/ui/ExerciseGrid.h"

#include <memory>

#include "kit/Notify.h"
#include "kit/TiledRowsLayout.h"

namespace vlback {

ExerciseGrid::ExerciseGrid(const Assets::ThumbCollection& thumbs, Spacing spacing) {
  addStyleName(Assets::EXERCISE_GRID_LIST);
  auto tiles = std::make_unique<kit::TiledRowsLayout>();
  tiles->useVirtualLayout = true;
  tiles->horizontalAlign = kit::HorizontalAlign::Center;
  tiles->horizontalGap = spacing.gap;
  tiles->verticalGap = spacing.gap;
  tiles->padding = {spacing.paddingTop, spacing.padding, spacing.padding, spacing.padding};
  setLayout(std::move(tiles));
  horizontalScrollPolicy = kit::ScrollPolicy::Off;
  setElastic(true);
  // A tile is a thumbnail cell whatever its picture's own size; the first tile's size
  // is every tile's in the virtual layout.
  const Assets& assets = Assets::getInstance();
  const auto cellWidth = static_cast<float>(assets.exThumbWid);
  const auto cellHeight = static_cast<float>(assets.exThumbHei);
  setItemRendererProperties(
      [cellWidth, cellHeight](kit::DefaultListItemRenderer& cell) { cell.setSize(cellWidth, cellHeight); });
  std::vector<std::any> items(thumbs.begin(), thumbs.end());
  setItems(std::move(items));
  // Tapping the same tile twice opens its exercise twice: no selection is kept.
  isSelectable = false;
  onItemTriggered = [this](std::size_t index) {
    if (const Assets::ThumbRecord* record = thumbAt(index)) {
      const Assets::ThumbRecord picked = *record;
      kit::notify(onExercisePicked, picked);
    }
  };
}

ExerciseGrid::Spacing ExerciseGrid::standardSpacing(double scale, bool isOnTablet) {
  const auto s = static_cast<float>(scale);
  return {20 * s, (isOnTablet ? 40 : 20) * s, 20 * s};
}

const Assets::ThumbRecord* ExerciseGrid::thumbAt(std::size_t index) const {
  if (index >= items().size()) return nullptr;
  return std::any_cast<Assets::ThumbRecord>(&items()[index]);
}

}  // namespace vlback
