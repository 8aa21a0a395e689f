#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "kit/Stylable.h"

namespace engine {
class DisplayObject;
}

namespace kit {

// Looks registered by (exact kind, style name), in two layers: the application's looks
// (setStyler) and the kit's stock look (setStockStyler). When a control first joins the
// stage the theme runs, for each layer, the styler of its exact kind registered with no
// name, then the styler of each name the control bears, in the order it bears them; the
// application's layer first. A write never replaces one from a higher layer (see
// StyleLayer), so the stock look fills only what neither the application's looks nor
// its code have set. Kinds match exactly: a subclass does not receive its base kind's
// stylers. A control is styled once; names added later change nothing. Registering a
// (kind, name) again in the same layer replaces its styler.
class Theme {
 public:
  virtual ~Theme() = default;

  template <class T>
  void setStyler(std::string_view name, std::function<void(T&)> styler) {
    add<T>(application_, name, std::move(styler));
  }
  template <class T>
  void setStyler(std::function<void(T&)> styler) {
    setStyler<T>("", std::move(styler));
  }
  template <class T>
  bool hasStyler(std::string_view name = "") const {
    return application_.contains({std::type_index(typeid(T)), std::string(name)});
  }
  template <class T>
  void clearStyler(std::string_view name = "") {
    application_.erase({std::type_index(typeid(T)), std::string(name)});
  }
  template <class T>
  void setStockStyler(std::string_view name, std::function<void(T&)> styler) {
    add<T>(stock_, name, std::move(styler));
  }
  template <class T>
  void setStockStyler(std::function<void(T&)> styler) {
    setStockStyler<T>("", std::move(styler));
  }

  // Styles a control that has not been styled yet; does nothing for one that has.
  void apply(Stylable& target) const;

  // What covers the stage under a modal pop-up; the pop-up manager sizes it to the
  // stage. With no factory the overlay is invisible but still blocks touches.
  std::function<std::unique_ptr<engine::DisplayObject>()> popUpOverlayFactory;
  std::unique_ptr<engine::DisplayObject> makePopUpOverlay() const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  using Stylers = std::map<Key, std::function<void(Stylable&)>>;
  template <class T>
  static void add(Stylers& layer, std::string_view name, std::function<void(T&)> styler) {
    layer[{std::type_index(typeid(T)), std::string(name)}] = [s = std::move(styler)](Stylable& target) {
      s(static_cast<T&>(target));
    };
  }
  static void run(const Stylers& layer, Stylable& target, const std::vector<std::string>& names);

  Stylers application_;
  Stylers stock_;
};

}  // namespace kit
