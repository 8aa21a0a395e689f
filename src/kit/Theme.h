#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "kit/Stylable.h"

namespace engine {
class DisplayObject;
}

namespace kit {

// Looks registered by (exact kind, style name). When a control first joins the stage
// the theme runs the styler of its exact kind registered with no name, then the styler
// of each name the control bears, in the order it bears them. Kinds match exactly: a
// subclass does not receive its base kind's stylers. A control is styled once; names
// added later change nothing. Registering a (kind, name) again replaces its styler.
class Theme {
 public:
  virtual ~Theme() = default;

  template <class T>
  void setStyler(std::string_view name, std::function<void(T&)> styler) {
    stylers_[{std::type_index(typeid(T)), std::string(name)}] = [s = std::move(styler)](Stylable& target) {
      s(static_cast<T&>(target));
    };
  }
  template <class T>
  void setStyler(std::function<void(T&)> styler) {
    setStyler<T>("", std::move(styler));
  }
  template <class T>
  bool hasStyler(std::string_view name = "") const {
    return stylers_.contains({std::type_index(typeid(T)), std::string(name)});
  }
  template <class T>
  void clearStyler(std::string_view name = "") {
    stylers_.erase({std::type_index(typeid(T)), std::string(name)});
  }

  // Styles a control that has not been styled yet; does nothing for one that has.
  void apply(Stylable& target) const;

  // What covers the stage under a modal pop-up; the pop-up manager sizes it to the
  // stage. With no factory the overlay is invisible but still blocks touches.
  std::function<std::unique_ptr<engine::DisplayObject>()> popUpOverlayFactory;
  std::unique_ptr<engine::DisplayObject> makePopUpOverlay() const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::function<void(Stylable&)>> stylers_;
};

}  // namespace kit
