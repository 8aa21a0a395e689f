#include "app/AppLifetime.h"

#include <stdexcept>

namespace vlback {

AppLifetime::AppLifetime() {
  if (current_) throw std::logic_error("another application lifetime is alive");
  current_ = this;
}

AppLifetime::~AppLifetime() {
  // Timers first: none may fire into a singleton that is going. Then the singletons,
  // newest first, each taken off the list before it runs, so a destructor that looks
  // for another one finds only those still alive.
  timers_.clear();
  while (!made_.empty()) {
    std::shared_ptr<void> object = std::move(made_.back().object);
    made_.pop_back();
    object.reset();
  }
  current_ = nullptr;
}

AppLifetime& AppLifetime::current() {
  if (!current_) throw std::logic_error("no application lifetime is alive");
  return *current_;
}

void AppLifetime::keep(platform::Timer timer) {
  std::erase_if(timers_, [](const platform::Timer& t) { return !t.active(); });
  timers_.push_back(std::move(timer));
}

void AppLifetime::throwUseGetInstance() {
  throw std::logic_error("use getInstance");
}

}  // namespace vlback
