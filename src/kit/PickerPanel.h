#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/BackgroundSkin.h"
#include "kit/Button.h"
#include "kit/Control.h"
#include "kit/Label.h"
#include "kit/List.h"

namespace kit {

// What a picker list opens: its title over the list of its items, and under them a
// cancel button that closes it with the choice left as it was. The parts bear the kit's
// own style names, so a theme styles every picker's pop-up alike.
class PickerPanel : public Control {
 public:
  static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TITLE = "kit-picker-list-title";
  static constexpr const char* DEFAULT_CHILD_STYLE_NAME_CANCEL = "kit-picker-list-cancel";
  static constexpr const char* CANCEL = "Cancel";

  explicit PickerPanel(std::unique_ptr<List> list);

  List& list() const { return *list_; }
  Label& titleLabel() const { return *title_; }
  Button& cancelButton() const { return *cancel_; }
  // No title hides the title line.
  void setTitle(std::string title);
  // The panel is never taller than this; its list scrolls inside what is left.
  void setMaxHeight(std::optional<float> height);

  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  engine::DisplayObject* backgroundSkin() const { return background_->get(); }
  // Space between the title, the list and the cancel button.
  void setGap(float gap) {
    if (writeLook(gap_, gap)) invalidate(INVALIDATE_LAYOUT);
  }
  float gap() const { return gap_; }

  // Scrolls the list as little as brings the row into view: a row of the first screenful
  // leaves the list at its top, so its first choices stay in sight; a later one is centred.
  void showRow(std::size_t index);

 protected:
  void draw() override;

 private:
  Label* title_;
  List* list_;
  Button* cancel_;
  Look<BackgroundSkin> background_;
  std::optional<float> maxHeight_;
  Look<float> gap_{0};
};

}  // namespace kit
