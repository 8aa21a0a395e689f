#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "kit/Layout.h"

namespace kit {

// Keeps renderers only for the items in view. Renderers whose item scrolled away go to
// a free list and are bound to the next item that comes into view; new ones are built
// only when the free list is empty. Index sets are sorted. The owner keeps the renderers themselves (in its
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
    park([&](std::size_t i) { return range.contains(i); });
    for (std::size_t i = range.first; i < range.last; ++i) bring(i);
  }
  // The same for any set of indices (a grouped list's rows of one kind).
  void showIndices(const std::vector<std::size_t>& indices) {
    park([&](std::size_t i) { return std::binary_search(indices.begin(), indices.end(), i); });
    for (std::size_t i : indices) bring(i);
  }

  // The items changed: every active renderer is parked, to be bound afresh.
  void invalidate() { show(IndexRange{}); }

  // Hands back every renderer, active or parked, and forgets them (the owner disposes
  // of them when the kind of renderer changes).
  std::vector<R*> releaseAll() {
    std::vector<R*> out = std::move(free_);
    free_.clear();
    for (auto& [i, r] : active_) out.push_back(r);
    active_.clear();
    built_ = 0;
    return out;
  }

  R* rendererFor(std::size_t index) const {
    auto it = active_.find(index);
    return it == active_.end() ? nullptr : it->second;
  }
  const std::map<std::size_t, R*>& active() const { return active_; }
  // Renderers the pool made and still knows of.
  std::size_t built() const { return built_; }
  std::size_t parked() const { return free_.size(); }

 private:
  template <class Keep>
  void park(Keep keep) {
    for (auto it = active_.begin(); it != active_.end();) {
      if (keep(it->first)) {
        ++it;
        continue;
      }
      park_(*it->second);
      free_.push_back(it->second);
      it = active_.erase(it);
    }
  }
  void bring(std::size_t i) {
    if (active_.contains(i)) return;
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

  Create create_;
  Bind bind_;
  Park park_;
  std::map<std::size_t, R*> active_;
  std::vector<R*> free_;
  std::size_t built_ = 0;
};

}  // namespace kit
