#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

// Who writes a look property (a skin, a format, a padding, an alignment). A write never
// replaces one from a higher layer: the application's own code outranks the looks it
// registered on the theme, which outrank the kit's stock look. So the stock look fills
// only what nothing above it has set, whenever the application's code set it.
enum class StyleLayer : std::uint8_t { Stock, Application, Code };

// A look property's value with the layer that wrote it. Only Stylable::writeLook changes
// it, so no setter can write a look without its layer being weighed: the value is read
// through get(), ->, * or a conversion, and written nowhere else.
template <class T>
class Look {
 public:
  Look() = default;
  // A default, written by no layer.
  explicit Look(T initial) : value_(std::move(initial)) {}
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT: reads as the value
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  explicit operator bool() const requires std::is_constructible_v<bool, const T&> {
    return static_cast<bool>(value_);
  }

 private:
  friend class Stylable;
  T value_{};
  // The layer that wrote it, counted only while `epoch_` is its owner's present one.
  std::uint32_t epoch_ = 0;
  StyleLayer layer_ = StyleLayer::Stock;
};

// What the theme styles: an object of some exact kind bearing a list of style names.
// Names count only until the theme has styled it, once, when it first joins the stage.
class Stylable {
 public:
  virtual ~Stylable() = default;

  const std::vector<std::string>& styleNames() const { return styleNames_; }
  void addStyleName(std::string_view name) {
    if (!hasStyleName(name)) styleNames_.emplace_back(name);
  }
  void removeStyleName(std::string_view name) { std::erase(styleNames_, std::string(name)); }
  bool hasStyleName(std::string_view name) const {
    return std::find(styleNames_.begin(), styleNames_.end(), name) != styleNames_.end();
  }
  bool styled() const { return styled_; }

 protected:
  // A look setter's one way to write: the value is replaced unless a higher layer wrote
  // it (once the control is styled no theme writes again, so the code always may).
  // True when it was written and changed.
  template <class T, class U>
  bool writeLook(Look<T>& look, U&& value) {
    if (!mayWrite(look.epoch_, look.layer_)) return false;
    if constexpr (std::equality_comparable<T>) {
      if (look.value_ == value) return false;
    }
    look.value_ = std::forward<U>(value);
    return true;
  }
  // For a look that is more than a value (a part held among the children): change gets
  // the value to change in place, and runs only when the write is allowed.
  template <class T, class Change>
  requires std::invocable<Change, T&>
  bool changeLook(Look<T>& look, Change&& change) {
    if (!mayWrite(look.epoch_, look.layer_)) return false;
    std::forward<Change>(change)(look.value_);
    return true;
  }
  // A kit control's constructor calls this after setting its own defaults through its
  // setters: those are the kind's starting point, which every layer may replace.
  void settleOwnDefaults() { ++epoch_; }

 private:
  friend class Theme;
  std::vector<std::string> styleNames_;
  bool mayWrite(std::uint32_t& epoch, StyleLayer& layer) {
    if (styled_ && writing_ == StyleLayer::Code) return true;
    if (epoch == epoch_ && layer > writing_) return false;
    epoch = epoch_;
    layer = writing_;
    return true;
  }
  // Looks written before the present epoch count as written by no one.
  std::uint32_t epoch_ = 1;
  StyleLayer writing_ = StyleLayer::Code;
  bool styled_ = false;
};

}  // namespace kit
