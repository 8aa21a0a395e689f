#include "app/utils/Singletons.h"

#include <vector>

namespace vlback {

namespace {
std::vector<std::function<void()>>& teardowns() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void Singletons::add(std::function<void()> destroy) {
  teardowns().push_back(std::move(destroy));
}

void Singletons::destroyAll() {
  // A destructor may create nothing, but it may still look at the others' slots, so
  // each is taken off the list before it runs.
  auto& list = teardowns();
  while (!list.empty()) {
    auto destroy = std::move(list.back());
    list.pop_back();
    destroy();
  }
}

std::size_t Singletons::count() {
  return teardowns().size();
}

}  // namespace vlback
