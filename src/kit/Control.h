#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DisplayObjectContainer.h"
#include "kit/Geometry.h"
#include "kit/NavigationKey.h"
#include "kit/Stylable.h"
#include "platform/AccessibleNode.h"

namespace kit {

class Kit;

// The base of every kit control. A control is sized explicitly by its owner or measures
// itself; changes only mark what is stale (invalidate), and the control brings itself up
// to date in one pass (validate) before it is drawn, so layout runs only when something
// changed. When it first joins a stage that has a Kit, the theme styles it, then it
// initialises (builds its parts) and tells its initialise listeners.
class Control : public engine::DisplayObjectContainer, public Stylable {
 public:
  enum Invalidation : unsigned {
    INVALIDATE_SIZE = 1u << 0,
    INVALIDATE_LAYOUT = 1u << 1,
    INVALIDATE_DATA = 1u << 2,
    INVALIDATE_STATE = 1u << 3,
    INVALIDATE_STYLES = 1u << 4,
    INVALIDATE_SELECTED = 1u << 5,
    INVALIDATE_SCROLL = 1u << 6,
    INVALIDATE_ALL = ~0u,
  };

  Control();
  ~Control() override;

  // Explicit sizes win over measured ones; clearing one lets the control measure again.
  void setWidth(float w) override;
  void setHeight(float h) override;
  void setSize(float w, float h);
  void clearExplicitWidth();
  void clearExplicitHeight();
  const std::optional<float>& explicitWidth() const { return explicitWidth_; }
  const std::optional<float>& explicitHeight() const { return explicitHeight_; }
  // The size the last validation settled on (unscaled).
  float actualWidth() const { return actualWidth_; }
  float actualHeight() const { return actualHeight_; }

  Padding padding() const { return {padding_.top, padding_.right, padding_.bottom, padding_.left}; }
  void setPadding(const Padding& p);
  void setPadding(float all) { setPadding(Padding::all(all)); }
  void setPaddingTop(float v);
  void setPaddingRight(float v);
  void setPaddingBottom(float v);
  void setPaddingLeft(float v);

  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);

  // What assistive technology and the keyboard user hear the control called: the name
  // the application gave it, else its own text (a button's label), else empty.
  void setAccessibleName(std::string name) { accessibleName_ = std::move(name); }
  std::string accessibleName() const { return accessibleName_.empty() ? accessibleText() : accessibleName_; }

  // What assistive technology is told the control is: the role the application gave it,
  // else the kind's own; none for a control that only holds others.
  std::optional<platform::AccessibleRole> accessibleRole() const {
    return accessibleRole_ ? accessibleRole_ : defaultAccessibleRole();
  }
  void setAccessibleRole(platform::AccessibleRole role) { accessibleRole_ = role; }

  // Whether Tab stops here: the control takes input and can take it now.
  virtual bool isFocusable() const { return false; }
  // A key pressed while the control has the focus; true when it was used.
  virtual bool handleNavigationKey(NavigationKey) { return false; }
  // What the focus ring goes round, and what the focus report names: the control
  // itself, or a part of it that the keys move between (a list's row).
  virtual const engine::DisplayObject& focusedPart() const { return *this; }
  virtual std::string focusedPartName() const { return accessibleName(); }
  // The focus is here now, or left. A control that moves within itself starts there.
  virtual void focusEntered() {}
  virtual void focusLeft() {}
  // On a pop-up: the button that closes it, which Escape presses (none: Escape leaves
  // the pop-up open).
  virtual Control* cancelControl() const { return nullptr; }
  // The controls of a focus group are visited together, in reading order among
  // themselves, at the group's place in its parent's order (a side menu before the
  // content beside it).
  bool isFocusGroup() const { return focusGroup_; }
  void setFocusGroup(bool group) { focusGroup_ = group; }

  bool isInitialized() const { return initialized_; }

  // Marks parts stale and asks for a frame; validate() brings them up to date.
  void invalidate(Invalidation what);
  using engine::DisplayObject::invalidate;
  bool isInvalid(Invalidation what = INVALIDATE_ALL) const { return ((invalid_ | drawing_) & what) != 0; }
  void validate();

  // The kit of the stage the control is on, or null.
  Kit* kit() const;

  // An explicit size counts at once, before the next validation.
  engine::Rect localBounds() const override {
    return {0, 0, explicitWidth_->value_or(actualWidth_), explicitHeight_->value_or(actualHeight_)};
  }
  void prepareToDraw() override { validate(); }
  void render(engine::RenderSupport& support, float parentAlpha) override;
  // A control takes touches over its whole area, also where no part is drawn, unless
  // it is only a holder of other objects (touchesEmptyArea false).
  engine::DisplayObject* hitTest(engine::Point local) override;
  void onAddedToStage() override;

 protected:
  // Builds the control's parts, once, after the theme styled it.
  virtual void initialize() {}
  // Brings stale parts up to date; isInvalid() tells which.
  virtual void draw();
  // Settles the actual size: explicit where set, else the measured value. True when it
  // changed; a change also invalidates the parent control's layout.
  bool setActualSize(float w, float h);
  bool autoSize(float measuredWidth, float measuredHeight) {
    return setActualSize(explicitWidth_->value_or(measuredWidth), explicitHeight_->value_or(measuredHeight));
  }
  // Runs initialisation now for a control that is not on a stage (inner parts that are
  // built before their owner joins).
  void ensureInitialized();
  bool touchesEmptyArea_ = true;
  // The name a control has of itself when the application gave none.
  virtual std::string accessibleText() const { return {}; }
  virtual std::optional<platform::AccessibleRole> defaultAccessibleRole() const { return std::nullopt; }

 private:
  std::string accessibleName_;
  std::optional<platform::AccessibleRole> accessibleRole_;
  bool focusGroup_ = false;
  struct PaddingLooks {
    Look<float> top, right, bottom, left;
  };
  void setPaddingSide(Look<float> PaddingLooks::*side, float v);
  Look<std::optional<float>> explicitWidth_;
  Look<std::optional<float>> explicitHeight_;
  float actualWidth_ = 0;
  float actualHeight_ = 0;
  PaddingLooks padding_;
  bool enabled_ = true;
  bool initialized_ = false;
  bool validating_ = false;
  unsigned invalid_ = INVALIDATE_ALL;
  unsigned drawing_ = 0;  // what the running draw() brings up to date
};

// Validates a display object when it is a control; for others it does nothing.
void validateIfControl(engine::DisplayObject& object);

}  // namespace kit
