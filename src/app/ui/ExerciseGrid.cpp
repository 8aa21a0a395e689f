#include "app/ui/ExerciseGrid.h"

#include <map>
#include <memory>
#include <string>

#include "app/Model.h"
#include "kit/Notify.h"
#include "kit/TiledRowsLayout.h"

namespace vlback {

std::unique_ptr<kit::List> ExerciseGrid::make(const Assets::ThumbCollection& thumbs, Spacing spacing,
                                              OnPicked onPicked) {
  auto grid = std::make_unique<kit::List>();
  grid->addStyleName(Assets::EXERCISE_GRID_LIST);
  auto tiles = std::make_unique<kit::TiledRowsLayout>();
  tiles->useVirtualLayout = true;
  tiles->horizontalAlign = kit::HorizontalAlign::Center;
  tiles->horizontalGap = spacing.gap;
  tiles->verticalGap = spacing.gap;
  tiles->padding = {spacing.paddingTop, spacing.padding, spacing.padding, spacing.padding};
  grid->setLayout(std::move(tiles));
  grid->horizontalScrollPolicy = kit::ScrollPolicy::Off;
  grid->setElastic(true);
  // A tile is a thumbnail cell whatever its picture's own size; the first tile's size
  // is every tile's in the virtual layout.
  const Assets& assets = Assets::getInstance();
  const auto cellWidth = static_cast<float>(assets.exThumbWid);
  const auto cellHeight = static_cast<float>(assets.exThumbHei);
  grid->setItemRendererProperties(
      [cellWidth, cellHeight](kit::DefaultListItemRenderer& cell) { cell.setSize(cellWidth, cellHeight); });
  grid->setAccessibleName("Exercises");
  nameTiles(*grid);
  grid->setItems(std::vector<std::any>(thumbs.begin(), thumbs.end()));
  // Tapping the same tile twice opens its exercise twice: no selection is kept.
  grid->isSelectable = false;
  grid->onItemTriggered = [list = grid.get(), onPicked = std::move(onPicked)](std::size_t index) {
    if (const Assets::ThumbRecord* record = thumbAt(*list, index)) {
      const Assets::ThumbRecord picked = *record;
      kit::notify(onPicked, picked);
    }
  };
  return grid;
}

void ExerciseGrid::nameTiles(kit::List& grid) {
  std::map<std::string, std::string, std::less<>> names;
  for (const auto& [animID, exercise] : Model::getInstance().exercisesDict_arr)
    names[animID] = exercise->name;
  grid.setItemNameFunction([names = std::move(names)](const std::any& item) {
    const auto* record = std::any_cast<Assets::ThumbRecord>(&item);
    if (!record) return std::string();
    const auto found = names.find(record->animID);
    return found != names.end() ? found->second : record->animID;
  });
}

ExerciseGrid::Spacing ExerciseGrid::standardSpacing(double scale, bool isOnTablet) {
  const auto s = static_cast<float>(scale);
  // The columns are centred; the side inset is only their least margin, kept small on
  // phones so that two columns of tiles fit the narrowest one.
  return {(isOnTablet ? 20 : 10) * s, (isOnTablet ? 40 : 20) * s, 20 * s};
}

const Assets::ThumbRecord* ExerciseGrid::thumbAt(const kit::List& grid, std::size_t index) {
  if (index >= grid.items().size()) return nullptr;
  // The pointer form of any_cast gives null for an item of another type, where the value form
  // would throw.
  return std::any_cast<Assets::ThumbRecord>(&grid.items()[index]);
}

}  // namespace vlback
