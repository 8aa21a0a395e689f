#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/DisplayObject.h"

namespace engine {
class DisplayObjectContainer;
class Stage;
}  // namespace engine

namespace kit {

// The layer above the application's root where pop-ups stack in the order they were
// added. A modal pop-up gets an overlay right below it that covers the stage and takes
// every touch, so nothing under it can be touched; the theme makes the overlay.
class PopUpManager {
 public:
  using OverlayFactory = std::function<std::unique_ptr<engine::DisplayObject>()>;

  explicit PopUpManager(engine::Stage& stage);
  ~PopUpManager();
  PopUpManager(const PopUpManager&) = delete;
  PopUpManager& operator=(const PopUpManager&) = delete;

  engine::DisplayObject& addPopUp(std::unique_ptr<engine::DisplayObject> popUp, bool modal = true,
                                  bool centred = true);
  // Takes a pop-up (and its overlay) away and hands it back; null if it is none.
  std::unique_ptr<engine::DisplayObject> removePopUp(engine::DisplayObject& popUp);
  void removeAll();
  // Covers a resized stage with the overlays again and recentres the centred pop-ups.
  void stageResized();
  // Puts a pop-up in the middle of the stage (whole pixels).
  void centrePopUp(engine::DisplayObject& popUp) const;

  // What Escape does to a pop-up, where its cancelControl() does not say. A pop-up
  // with neither stays open.
  void setCancel(const engine::DisplayObject& popUp, std::function<void()> cancel);
  // Cancels the topmost pop-up; true when one is open (Escape is then used up, also by
  // a pop-up that cannot be cancelled).
  bool cancelTopmost();
  // The topmost modal pop-up: nothing outside it can be used while it is open.
  engine::DisplayObject* topmostModal() const;
  // Told after a pop-up was added (true) or taken away (false).
  std::function<void(engine::DisplayObject& popUp, bool added)> onPopUpsChanged;

  bool isPopUp(const engine::DisplayObject& object) const;
  bool isTopLevelPopUp(const engine::DisplayObject& object) const;
  std::size_t count() const { return entries_.size(); }
  engine::DisplayObject* popUpAt(std::size_t index) const;
  // The overlay under a modal pop-up (to close the pop-up on a touch outside it).
  engine::DisplayObject* overlayFor(const engine::DisplayObject& popUp) const;

  // What a modal overlay looks like; the theme sets it. With none, an invisible
  // full-stage area still blocks touches.
  OverlayFactory overlayFactory;

  engine::DisplayObjectContainer& layer() const { return *layer_; }

 private:
  struct Entry {
    engine::DisplayObject* popUp;
    engine::DisplayObject* overlay;
    bool centred;
    std::function<void()> cancel;
  };
  void cover(engine::DisplayObject& overlay) const;
  engine::Stage& stage_;
  engine::DisplayObjectContainer* layer_;
  engine::DisplayObject::Handle layerHandle_;
  std::vector<Entry> entries_;
};

}  // namespace kit
