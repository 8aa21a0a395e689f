#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/Control.h"

namespace kit {

class Screen;

// Shows one screen at a time, by identifier. Showing an identifier builds a new screen
// from its factory and removes and destroys the one before (no transition). A screen's
// completion shows its registered completion target, if it has one.
class ScreenNavigator : public Control {
 public:
  using Factory = std::function<std::unique_ptr<Screen>()>;

  ScreenNavigator();
  ~ScreenNavigator() override;

  // Registering an identifier again replaces its entry.
  void addScreen(const std::string& id, Factory factory, std::string completionTarget = "");
  bool hasScreen(const std::string& id) const { return screens_.contains(id); }

  // Null (and the shown screen stays) for an identifier never registered.
  Screen* showScreen(const std::string& id);
  void clearScreen();
  Screen* activeScreen() const { return active_; }
  const std::string& activeScreenId() const { return activeId_; }

  // Tells each change of screen, after the new one is on the stage.
  std::function<void(const std::string& id)> onChange;

 protected:
  void draw() override;

 private:
  friend class Screen;
  void screenCompleted(Screen& screen);

  struct Entry {
    Factory factory;
    std::string completionTarget;
  };
  std::map<std::string, Entry> screens_;
  Screen* active_ = nullptr;
  std::string activeId_;
};

}  // namespace kit
