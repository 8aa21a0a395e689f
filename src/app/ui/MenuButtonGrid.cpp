/*
 * Builds one button for each entry and hands it to the scroll container with its position, filling
 * rows from left to right.
 */
#include "app/ui/MenuButtonGrid.h"

#include <memory>
#include <string>

#include "app/Assets.h"
#include "app/ui/ContentColumn.h"
#include "kit/ScrollContainer.h"

namespace vlback {

int MenuButtonGrid::addTo(kit::ScrollContainer& container, std::span<const Entry> entries,
                          const Placement& placement, const char* skin, const VLButton::Callback& onPressed) {
  const int height = Assets::getInstance().BUTTON_HEIGHT;
  // A column count of zero or less becomes one, so the division and remainder below never divide
  // by zero.
  const int columns = placement.columns > 0 ? placement.columns : 1;
  int bottom = placement.y;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const Entry& entry = entries[index];
    auto button =
        std::make_unique<VLButton>(entry.label, onPressed, entry.icon, std::string(entry.target), skin);
    button->setWidth(static_cast<float>(placement.buttonWidth));
    // With two columns, entry 3 lands in row 1, column 1, one step right and one step down.
    const int row = static_cast<int>(index) / columns;
    const int column = static_cast<int>(index) % columns;
    const int top = placement.y + row * (height + placement.gap);
    container.addItem(
        std::move(button),
        ContentColumn::at(static_cast<float>(placement.x + column * (placement.buttonWidth + placement.gap)),
                          static_cast<float>(top)));
    bottom = top + height;
  }
  // With no entries this is still the top of the placement.
  return bottom;
}

}  // namespace vlback
