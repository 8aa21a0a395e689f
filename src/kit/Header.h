#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/BackgroundSkin.h"
#include "kit/Control.h"
#include "kit/Label.h"

namespace kit {

// A bar with a title and item slots on the left and right (back buttons, actions).
// The title is centred on the bar and kept clear of the items; it is one line, or
// wrapped into the space between them when word wrap is on (for a bar of set height).
// A one-line title that the space cannot hold steps down a size, or else wraps.
class Header : public Control {
 public:
  Header();

  const std::string& title() const { return titleLabel_->text(); }
  void setTitle(std::string title);
  Label& titleLabel() const { return *titleLabel_; }
  void setTitleFormat(Label::Format format);
  const Label::Format& titleFormat() const { return titleFormat_; }
  void setTitleWordWrap(bool wrap);
  void setTitleAlign(HorizontalAlign align);
  HorizontalAlign titleAlign() const { return titleAlign_; }
  // A title box of fixed height, the text centred in it; none measures the text.
  void setTitleHeight(std::optional<float> height);

  // Replaces the items of a side; they are laid out from the edge inwards, gap apart.
  void setLeftItems(std::vector<std::unique_ptr<engine::DisplayObject>> items);
  void setRightItems(std::vector<std::unique_ptr<engine::DisplayObject>> items);
  const std::vector<engine::DisplayObject*>& leftItems() const { return left_; }
  const std::vector<engine::DisplayObject*>& rightItems() const { return right_; }

  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  engine::DisplayObject* backgroundSkin() const { return background_->get(); }
  float gap() const { return gap_; }
  void setGap(float gap);
  // Space kept between the title and the nearest item.
  float titleGap() const { return titleGap_; }
  void setTitleGap(float gap);

 protected:
  void draw() override;

 private:
  void fitTitle(float room);
  void replace(std::vector<engine::DisplayObject*>& side,
               std::vector<std::unique_ptr<engine::DisplayObject>> items);

  Label* titleLabel_;
  Look<BackgroundSkin> background_;
  std::vector<engine::DisplayObject*> left_, right_;
  Look<float> gap_{0};
  Look<float> titleGap_{0};
  Look<HorizontalAlign> titleAlign_{HorizontalAlign::Center};
  Look<Label::Format> titleFormat_;
  std::optional<float> titleHeight_;
};

}  // namespace kit
