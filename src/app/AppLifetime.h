#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/AppRoot.h"
#include "platform/Timer.h"

namespace vlback {

// The one owner of the application's state from a start to its end: the root's facts,
// every singleton (the reminder service, the model, the store, the connectivity
// monitor, geolocation, the theme, the tracker, the graphics library) and the timers
// that outlive the screen that set them. The host makes one before the launcher and
// destroys it after the display; its going cancels the timers and destroys the
// singletons in reverse order of creation, so the next start builds everything afresh.
// At most one lives at a time, and each singleton's getInstance() reads from it.
class AppLifetime {
 public:
  AppLifetime();
  ~AppLifetime();
  AppLifetime(const AppLifetime&) = delete;
  AppLifetime& operator=(const AppLifetime&) = delete;

  // The live one. Asking with none alive is a programming error (std::logic_error).
  static AppLifetime& current();
  static bool exists() { return current_ != nullptr; }

  // What the shell tells the model about the root.
  AppRoot root;

  // Keeps a timer until the application ends (a deferred start that outlives its screen).
  void keep(platform::Timer timer);

  // The instance of T, or null while none is made (or while it is being destroyed).
  template <class T>
  T* find() const {
    for (const Held& held : made_) {
      if (held.type == typeid(T)) return static_cast<T*>(held.object.get());
    }
    return nullptr;
  }

  // The instance of T, made by `make` on the first call. It is registered before
  // `afterRegistering` runs, so code that asks for T meanwhile receives this same one.
  template <class T, class Make, class After>
  T& obtain(Make make, After afterRegistering) {
    if (T* existing = find<T>()) return *existing;
    const std::optional<std::type_index> outer = constructing_;
    constructing_ = std::type_index(typeid(T));
    std::unique_ptr<T> made;
    try {
      made = make();
    } catch (...) {
      constructing_ = outer;
      throw;
    }
    constructing_ = outer;
    T& object = *made;
    made_.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(made))});
    afterRegistering(object);
    return object;
  }
  template <class T, class Make>
  T& obtain(Make make) {
    return obtain<T>(make, [](T&) {});
  }

  // How many singletons are alive.
  std::size_t count() const { return made_.size(); }

  // For a singleton's constructor: only a construction made inside obtain() for this
  // type, with the flag true, may go on; anything else fails with "use getInstance".
  template <class T>
  static void checkConstruction(bool viaGetInstance) {
    const bool inside =
        current_ && current_->constructing_ == std::type_index(typeid(T)) && !current_->find<T>();
    if (!viaGetInstance || !inside) throwUseGetInstance();
  }

 private:
  struct Held {
    std::type_index type;
    std::shared_ptr<void> object;  // keeps the deleter of its own type
  };
  [[noreturn]] static void throwUseGetInstance();

  std::vector<Held> made_;
  std::vector<platform::Timer> timers_;
  std::optional<std::type_index> constructing_;
  static inline AppLifetime* current_ = nullptr;
};

}  // namespace vlback
