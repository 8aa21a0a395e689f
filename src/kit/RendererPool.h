#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "kit/Layout.h"

namespace kit {

// Keeps renderers only for the items in view. Renderers whose item scrolled away go to
// a free list and are bound to the next item that comes into view; new ones are built
// only when the free list is empty. The owner keeps the renderers themselves (in its
// display tree); the pool holds plain pointers to them.
template <class R>
class RendererPool {
 public:
  using Create = std::function<R*()>;
  using Bind = std::function<void(R&, std::size_t index)>;
  using Park = std::function<void(R&)>;

  RendererPool(Create create, Bind bind, Park park)
      : create_(std::move(create)), bind_(std::move(bind)), park_(std::move(park)) {}

  // Makes the active renderers exactly those of `range`.
  void show(IndexRange range) {
    for (auto it = active_.begin(); it != active_.end();) {
      if (range.contains(it->first)) {
        ++it;
        continue;
      }
      park_(*it->second);
      free_.push_back(it->second);
      it = active_.erase(it);
    }
    for (std::size_t i = range.first; i < range.last; ++i) {
      if (active_.contains(i)) continue;
      R* r = nullptr;
      if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
      } else {
        r = create_();
        ++built_;
      }
      active_[i] = r;
      bind_(*r, i);
    }
  }

  // The items changed: every active renderer is parked, to be bound afresh.
  void invalidate() { show({0, 0}); }

  R* rendererFor(std::size_t index) const {
    auto it = active_.find(index);
    return it == active_.end() ? nullptr : it->second;
  }
  const std::map<std::size_t, R*>& active() const { return active_; }
  std::size_t built() const { return built_; }
  std::size_t parked() const { return free_.size(); }

 private:
  Create create_;
  Bind bind_;
  Park park_;
  std::map<std::size_t, R*> active_;
  std::vector<R*> free_;
  std::size_t built_ = 0;
};

}  // namespace kit
