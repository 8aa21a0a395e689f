#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/ItemAccess.h"
#include "kit/List.h"
#include "kit/PickerPanel.h"

namespace kit {

// A button that shows the selected item (or the prompt while none is) and, when
// tapped, opens a modal pop-up (PickerPanel) centred on the stage within margins: the
// picker's title, the list of the items with the chosen one marked and in view, and a
// cancel button. Picking a row selects it and closes the list; cancel or a touch outside
// closes it unchanged. The inner button and list bear the kit's own style names, so a
// theme can style every picker list's parts whatever the picker's own names.
class PickerList : public Control {
 public:
  static constexpr const char* DEFAULT_CHILD_STYLE_NAME_BUTTON = "kit-picker-list-button";
  static constexpr const char* DEFAULT_CHILD_STYLE_NAME_LIST = "kit-picker-list-list";
  static constexpr const char* DEFAULT_CHILD_STYLE_NAME_PANEL = "kit-picker-list-panel";

  PickerList();
  ~PickerList() override;

  const std::vector<std::any>& items() const { return items_; }
  // New items clear the selection.
  void setItems(std::vector<std::any> items);
  int selectedIndex() const { return selected_; }
  bool setSelectedIndex(int index);
  const std::any* selectedItem() const;
  std::function<void()> onChange;

  // What the open list is headed with (what is being picked).
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string prompt);
  // The item the button is sized for; none sizes it for its present label.
  void setTypicalItem(std::any item);

  // How items are labelled, on the button and in the list alike (the list's own item
  // access, so a styler of the list may set it too).
  void setLabelField(std::string field);
  void setLabelFunction(std::function<std::string(const std::any&)> f);

  // Space kept between the pop-up and the stage's edges.
  void setPopUpMargins(const Padding& margins) {
    if (mayWriteLook(&popUpMargins_)) popUpMargins_ = margins;
  }
  const Padding& popUpMargins() const { return popUpMargins_; }

  Button& button() const { return *button_; }
  List& list();
  PickerPanel& panel();
  bool isOpen() const { return open_; }
  void openList();
  void closeList();

  // One Tab stop: Enter, Space and the up and down arrows open the list as a tap on
  // the button would; in the open list the arrows move and Enter picks; Escape closes
  // it unchanged.
  bool isFocusable() const override { return enabled(); }
  bool handleNavigationKey(NavigationKey key) override;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::ComboBox;
  }
  std::string accessibleText() const override { return button_->accessibleName(); }
  void initialize() override;
  void draw() override;
  void onRemovedFromStage() override;

 private:
  void refreshButtonLabel();
  // The pop-up layer may dispose of an open panel (all pop-ups removed, the kit gone);
  // then the picker makes a new one.
  PickerPanel& ensurePanel();

  std::vector<std::any> items_;
  int selected_ = -1;
  std::string prompt_;
  std::any typicalItem_;
  ItemAccess access_;  // kept for a list made anew
  Padding popUpMargins_;
  Button* button_;
  std::string title_;
  std::unique_ptr<PickerPanel> panel_;  // held here while closed; the pop-up layer holds it while open
  PickerPanel* panelRef_ = nullptr;
  List* listRef_ = nullptr;
  engine::DisplayObject::Handle panelHandle_;
  bool open_ = false;
  platform::Subscription overlayTouch_;
};

}  // namespace kit
