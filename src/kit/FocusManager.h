#pragma once

#include <optional>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Rect.h"
#include "kit/NavigationKey.h"

namespace engine {
class Stage;
}

namespace kit {

class Control;
class FocusRing;
class PopUpManager;

// The keyboard focus among the controls that take input. Tab and Shift+Tab visit them
// in reading order (rows top to bottom, left to right within a row; a focus group as a
// whole at its place), wrapping round. While a modal pop-up is open only its controls
// take part; when it closes the focus goes back to the control that had it when it
// opened. Nothing is focused until the first Tab, and a focused control that leaves the
// stage (its screen replaced) takes the focus with it. The ring shows only while the
// keyboard is in use: a touch hides it.
class FocusManager {
 public:
  FocusManager(engine::Stage& stage, PopUpManager& popUps);
  ~FocusManager();
  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;

  // The focused control, or null (also once it left the stage).
  Control* focused() const;
  void focus(Control* control);
  // Tab (forward) and Shift+Tab; false when nothing can take the focus.
  bool moveFocus(bool forward);
  // A key for the focused control; a first arrow key in a pop-up just opened enters it.
  bool pressKey(NavigationKey key);
  // Escape: cancels the topmost pop-up; false when none is open (it is the back key).
  bool escape();

  // The controls Tab visits now, in order.
  std::vector<Control*> focusOrder() const;

  // A pop-up opened since the last key: the focus goes to its first control. True when
  // the focus moved. The kit calls it after every key.
  bool settle();

  // Keyboard use shows the ring, a touch hides it and drops the focus (unless the touch
  // is on the focused control).
  void keyUsed();
  void touchBegan(const engine::DisplayObject* target);

  // Where the ring is drawn now, or none.
  std::optional<engine::Rect> ringShownAt() const;
  // Keeps the ring above pop-ups added since it was made.
  void raiseRing();

 private:
  void popUpsChanged(engine::DisplayObject& popUp, bool added);
  engine::DisplayObject& scope() const;
  std::optional<engine::Rect> ringTarget() const;
  void requestFrame();

  struct Opener {
    engine::DisplayObject::Handle popUp;
    engine::DisplayObject::Handle control;
  };
  engine::Stage& stage_;
  PopUpManager& popUps_;
  engine::DisplayObject::Handle focused_;
  engine::DisplayObject::Handle entering_;
  std::vector<Opener> openers_;
  FocusRing* ring_ = nullptr;
  engine::DisplayObject::Handle ringHandle_;
  bool keyboard_ = false;
};

}  // namespace kit
