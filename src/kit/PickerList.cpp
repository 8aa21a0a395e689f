/*
 * Pairs a button with a panel that is held in panel_ while closed and handed to the pop-up layer
 * while open. openList fills the list, moves the panel into the layer, sizes it and scrolls to the
 * chosen row; closeList takes it back. Meanwhile panelRef_ and listRef_ keep pointing at the same
 * objects, and panelHandle_ tells whether they still live. Labels are read through the list's own
 * item access, so even the button's text needs a panel.
 */
#include "kit/PickerList.h"

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"
#include "engine/TouchEvent.h"
#include "kit/Kit.h"
#include "kit/PopUpManager.h"

namespace kit {

PickerList::PickerList() {
  auto button = std::make_unique<Button>();
  button->addStyleName(DEFAULT_CHILD_STYLE_NAME_BUTTON);
  button->onTriggered = [this] { openList(); };
  button_ = &addChild(std::move(button));
  ensurePanel();
}

// An open panel sits in the pop-up layer and its callbacks capture this, so it is taken back
// before the members go.
PickerList::~PickerList() {
  if (open_) closeList();
}

// While the list is open panel_ is null but the handle is live, so both are tested: a new panel is
// built only when none is held and the last one has died. The label settings are replayed from
// access_, which outlives the panel.
PickerPanel& PickerList::ensurePanel() {
  if (!panel_ && !panelHandle_) {
    auto list = std::make_unique<List>();
    list->addStyleName(DEFAULT_CHILD_STYLE_NAME_LIST);
    list->setLabelField(access_.labelField);
    if (access_.labelFunction) list->setLabelFunction(access_.labelFunction);
    panel_ = std::make_unique<PickerPanel>(std::move(list));
    panel_->addStyleName(DEFAULT_CHILD_STYLE_NAME_PANEL);
    panelRef_ = panel_.get();
    listRef_ = &panelRef_->list();
    panelHandle_ = panelRef_->handle();
    panelRef_->cancelButton().onTriggered = [this] { closeList(); };
    open_ = false;
  }
  return *panelRef_;
}

List& PickerList::list() {
  return ensurePanel().list();
}

PickerPanel& PickerList::panel() {
  return ensurePanel();
}

void PickerList::initialize() {
  refreshButtonLabel();
}

void PickerList::setItems(std::vector<std::any> items) {
  // Closing comes before the swap because closeList refreshes the button label through selected_,
  // which could lie past the end of a shorter new vector.
  if (open_) closeList();
  items_ = std::move(items);
  const bool had = selected_ >= 0;
  selected_ = -1;
  invalidate(INVALIDATE_DATA);
  refreshButtonLabel();
  if (had && onChange) onChange();
}

bool PickerList::setSelectedIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) return false;
  if (index == selected_) return true;
  selected_ = index;
  refreshButtonLabel();
  invalidate(INVALIDATE_SELECTED);
  if (onChange) onChange();
  return true;
}

const std::any* PickerList::selectedItem() const {
  return selected_ >= 0 ? &items_[static_cast<std::size_t>(selected_)] : nullptr;
}

void PickerList::setPrompt(std::string prompt) {
  prompt_ = std::move(prompt);
  refreshButtonLabel();
}

void PickerList::setTypicalItem(std::any item) {
  typicalItem_ = std::move(item);
  invalidate(INVALIDATE_SIZE);
}

void PickerList::setLabelField(std::string field) {
  access_.labelField = field;
  ensurePanel().list().setLabelField(std::move(field));
  refreshButtonLabel();
}

void PickerList::setLabelFunction(std::function<std::string(const std::any&)> f) {
  access_.labelFunction = f;
  ensurePanel().list().setLabelFunction(std::move(f));
  refreshButtonLabel();
}

void PickerList::refreshButtonLabel() {
  const ItemAccess& access = ensurePanel().list().itemAccess();
  button_->setLabel(selected_ >= 0 ? access.labelOf(items_[static_cast<std::size_t>(selected_)]) : prompt_);
}

void PickerList::openList() {
  Kit* k = kit();
  ensurePanel();
  if (open_ || !k || items_.empty()) return;
  // The chosen row shows as selected; a tap on any row, that one too, closes the list.
  listRef_->setItems(items_);
  listRef_->setAccessibleName(accessibleName());
  listRef_->isSelectable = true;
  listRef_->setSelectedIndex(selected_);
  listRef_->onItemTriggered = [this](std::size_t index) {
    if (!open_) return;
    // Closing first means onChange finds isOpen() already false.
    closeList();
    setSelectedIndex(static_cast<int>(index));
  };
  panelRef_->setTitle(title_);
  open_ = true;
  PopUpManager& popUps = k->popUps();
  engine::Stage& stage = k->stage();
  popUps.addPopUp(std::move(panel_), true, false);
  // Joining the stage styled the panel; its rows now tell how tall it wants to be.
  const Padding& m = popUpMargins_;
  const float maxW = stage.stageWidth() - m.horizontal();
  const float maxH = stage.stageHeight() - m.vertical();
  panelRef_->setWidth(maxW);
  panelRef_->setMaxHeight(maxH);
  // Layout must run with the width and the height cap set before the size is read for centring:
  // with 460 available, a panel 300 high goes 80 below the top margin.
  panelRef_->validate();
  panelRef_->setPosition(m.left + std::round((maxW - panelRef_->actualWidth()) / 2),
                         m.top + std::round((maxH - panelRef_->actualHeight()) / 2));
  if (selected_ >= 0) panelRef_->showRow(static_cast<std::size_t>(selected_));
  popUps.setCancel(*panelRef_, [this] { closeList(); });
  if (engine::DisplayObject* overlay = popUps.overlayFor(*panelRef_)) {
    overlayTouch_ = overlay->addTouchListener([this](engine::TouchEvent& e) {
      if (e.phase() == engine::TouchPhase::Ended) closeList();
    });
  }
}

void PickerList::closeList() {
  if (!open_) return;
  // Cleared before the removal, so a nested call made during it returns at once.
  open_ = false;
  overlayTouch_.reset();
  if (!panelHandle_) {
    ensurePanel();
    return;
  }
  Kit* k = Kit::of(panelRef_->stage());
  std::unique_ptr<engine::DisplayObject> back = k ? k->popUps().removePopUp(*panelRef_) : nullptr;
  if (back) panel_.reset(static_cast<PickerPanel*>(back.release()));
  ensurePanel();
  refreshButtonLabel();
}

bool PickerList::handleNavigationKey(NavigationKey key) {
  if (key == NavigationKey::Up || key == NavigationKey::Down) key = NavigationKey::Enter;
  return button_->handleNavigationKey(key);
}

// The open panel is no child of the picker, so it would stay up when the picker leaves the stage.
void PickerList::onRemovedFromStage() {
  closeList();
}

void PickerList::draw() {
  refreshButtonLabel();
  // Sized for the typical item when there is one, so the picker keeps its width.
  if (typicalItem_.has_value() && !explicitWidth()) {
    // The typical label is put on the button only to be measured, once the width set by an earlier
    // draw is dropped; then the shown label goes back. The wider one wins: typical 120 and shown
    // 90 give 120, while shown 150 gives 150.
    const std::string shown = button_->label();
    button_->setLabel(ensurePanel().list().itemAccess().labelOf(typicalItem_));
    button_->clearExplicitWidth();
    button_->validate();
    const float typicalW = button_->actualWidth();
    button_->setLabel(shown);
    button_->validate();
    button_->setWidth(std::max(typicalW, button_->actualWidth()));
  } else if (explicitWidth()) {
    button_->setWidth(*explicitWidth());
  }
  if (explicitHeight()) button_->setHeight(*explicitHeight());
  button_->validate();
  autoSize(button_->actualWidth(), button_->actualHeight());
}

}  // namespace kit
