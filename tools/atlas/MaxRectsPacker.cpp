/*
 * Places rectangles in a bin by tracking the space still free. The free rectangles may overlap one
 * another; each placement is cut out of all those it touches, and leftovers lying inside another
 * are dropped. Packing a whole set starts a fresh bin for each width tried, feeds it the sizes
 * from large to small, and keeps the layout with the smallest used area.
 */
#include "MaxRectsPacker.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace atlas {
namespace {

// Shared edges count as inside, so two equal rectangles contain each other; prune relies on this
// to detect duplicates.
bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons mean that rectangles which only touch do not overlap, so neighbours can sit
// edge to edge.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

MaxRectsPacker::MaxRectsPacker(int binWidth, int binHeight) {
  free_.push_back({0, 0, binWidth, binHeight});
}

std::optional<Rect> MaxRectsPacker::insert(int width, int height) {
  // Bottom-left rule: the lowest top edge wins, then the leftmost, so the used height
  // stays small and the atlas image can be cropped to it.
  std::optional<Rect> best;
  int bestBottom = std::numeric_limits<int>::max();
  int bestX = std::numeric_limits<int>::max();
  for (const Rect& f : free_) {
    if (f.width < width || f.height < height) continue;
    int bottom = f.y + height;
    if (bottom < bestBottom || (bottom == bestBottom && f.x < bestX)) {
      best = Rect{f.x, f.y, width, height};
      bestBottom = bottom;
      bestX = f.x;
    }
  }
  // When nothing fits, the free list stays as it was and the result is empty.
  if (best) place(*best);
  return best;
}

void MaxRectsPacker::place(const Rect& used) {
  std::vector<Rect> next;
  for (const Rect& f : free_) {
    if (!overlaps(f, used)) {
      next.push_back(f);
      continue;
    }
    // Each leftover strip keeps the full height or width of the free rectangle. Placing 30 x 20 in
    // the corner of a 100 x 100 space leaves {30, 0, 70, 100} and {0, 20, 100, 80}, which share an
    // area, so a later large piece can use either.
    if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
    if (used.x + used.width < f.x + f.width)
      next.push_back({used.x + used.width, f.y, f.x + f.width - used.x - used.width, f.height});
    if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
    if (used.y + used.height < f.y + f.height)
      next.push_back({f.x, used.y + used.height, f.width, f.y + f.height - used.y - used.height});
  }
  free_ = std::move(next);
  prune();
}

void MaxRectsPacker::prune() {
  std::vector<Rect> kept;
  for (std::size_t i = 0; i < free_.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < free_.size() && !inside; ++j) {
      if (i == j || !contains(free_[j], free_[i])) continue;
      // Of two equal rectangles keep the first.
      bool equal = contains(free_[i], free_[j]);
      // Without the index test, two equal rectangles would each remove the other and their free
      // space would be lost.
      inside = !equal || j < i;
    }
    if (!inside) kept.push_back(free_[i]);
  }
  free_ = std::move(kept);
}

std::optional<PackResult> packAll(const std::vector<Rect>& sizes, int maxWidth, int maxHeight) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Largest first: big backgrounds claim their space before small icons fragment it.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    int ma = std::max(sizes[a].width, sizes[a].height);
    int mb = std::max(sizes[b].width, sizes[b].height);
    if (ma != mb) return ma > mb;
    return sizes[a].width * sizes[a].height > sizes[b].width * sizes[b].height;
  });
  std::optional<PackResult> best;
  // A maximum of 256 tries 256, 128 and 64. Below 64 the loop never runs and the result is empty.
  for (int binWidth = maxWidth; binWidth >= 64; binWidth /= 2) {
    MaxRectsPacker packer(binWidth, maxHeight);
    PackResult r;
    r.positions.resize(sizes.size());
    bool fits = true;
    for (std::size_t i : order) {
      auto pos = packer.insert(sizes[i].width, sizes[i].height);
      if (!pos) {
        fits = false;
        break;
      }
      r.positions[i] = *pos;
      r.width = std::max(r.width, pos->x + pos->width);
      r.height = std::max(r.height, pos->y + pos->height);
    }
    if (!fits) break;
    // The area is the extent really used, not the bin size. On a tie the earlier, wider layout
    // stays.
    if (!best || r.width * r.height < best->width * best->height) best = std::move(r);
  }
  return best;
}

}  // namespace atlas
