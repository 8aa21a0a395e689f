#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vlback {

// The application-wide teardown: every singleton registers here when it is created,
// and destroyAll() destroys them in reverse order of creation, so a test or a
// relaunch starts from nothing.
class Singletons {
 public:
  static void add(std::function<void()> destroy);
  static void destroyAll();
  static std::size_t count();
};

// The one instance of T. A singleton's constructor accepts only a construction that
// runs inside create(); anything else fails with "use getInstance".
template <class T>
class SingletonSlot {
 public:
  static T* get() { return instance_.get(); }

  // Makes the instance and registers it (and its teardown) before returning, so code
  // that asks for T while `afterRegistering` runs receives this same instance.
  template <class Make, class After>
  static T& create(Make make, After afterRegistering) {
    constructing_ = true;
    try {
      instance_ = make();
    } catch (...) {
      constructing_ = false;
      throw;
    }
    constructing_ = false;
    Singletons::add([] { instance_.reset(); });
    afterRegistering(*instance_);
    return *instance_;
  }

  static void checkConstruction(bool flag) {
    if (!flag || !constructing_ || instance_) throw std::logic_error("use getInstance");
  }

 private:
  static inline std::unique_ptr<T> instance_;
  static inline bool constructing_ = false;
};

}  // namespace vlback
