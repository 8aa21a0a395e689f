/*
 * Resolves each child's ties depth first. layout() settles the box size, then calls place() on
 * every child; place() asks other() for the sibling a tie names, and other() places that sibling
 * before handing back its rectangle. The out and state vectors, indexed like the items, are shared
 * by these calls, so a child is computed once whatever the order of the list.
 */
#include "kit/AnchorLayout.h"

#include <algorithm>
#include <cassert>

namespace kit {

namespace {

struct Solver {
  std::span<const LayoutItem> items;
  float width;
  float height;
  std::vector<engine::Rect> out;
  std::vector<int> state;  // 0 not placed, 1 placing, 2 placed

  const engine::Rect* other(std::optional<std::size_t> index) {
    if (!index) return nullptr;
    if (*index >= items.size() || state[*index] == 1) {
      assert(!"anchor names a missing child or forms a cycle");
      return nullptr;
    }
    place(*index);
    // The pointer stays valid while more children are placed, because out has its full size from
    // the start and never grows.
    return &out[*index];
  }

  void place(std::size_t i) {
    if (state[i] == 2) return;
    // Marked before the ties are followed, so a chain that leads back here is noticed by other()
    // instead of recursing without end.
    state[i] = 1;
    const LayoutItem& item = items[i];
    engine::Rect r{0, 0, item.width, item.height};
    if (const AnchorData* a = item.anchor) {
      std::optional<float> lo, hi, top, bottom;
      if (a->left) {
        const engine::Rect* o = other(a->leftAnchor);
        lo = (o ? o->right() : 0) + *a->left;
      }
      if (a->right) {
        const engine::Rect* o = other(a->rightAnchor);
        hi = (o ? o->x : width) - *a->right;
      }
      if (a->top) {
        const engine::Rect* o = other(a->topAnchor);
        top = (o ? o->bottom() : 0) + *a->top;
      }
      if (a->bottom) {
        const engine::Rect* o = other(a->bottomAnchor);
        bottom = (o ? o->y : height) - *a->bottom;
      }
      // Ties on both sides win over the item's own width: left 10 and right 20 in a box 200 wide
      // give x 10 and width 170. Sides that cross give width 0.
      if (lo && hi) {
        r.x = *lo;
        r.width = std::max(0.f, *hi - *lo);
      } else if (lo) {
        r.x = *lo;
      } else if (hi) {
        // A child 50 wide, tied 10 from the right of a box 200 wide, ends at 190 and so starts at
        // 140.
        r.x = *hi - r.width;
      } else if (a->horizontalCenter) {
        r.x = (width - r.width) / 2 + *a->horizontalCenter;
      }
      if (top && bottom) {
        r.y = *top;
        r.height = std::max(0.f, *bottom - *top);
      } else if (top) {
        r.y = *top;
      } else if (bottom) {
        r.y = *bottom - r.height;
      } else if (a->verticalCenter) {
        r.y = (height - r.height) / 2 + *a->verticalCenter;
      }
    }
    out[i] = r;
    state[i] = 2;
  }
};

}  // namespace

LayoutResult AnchorLayout::layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const {
  // Without a box, children tied to the top-left edges tell the size the other ties are
  // measured in.
  float measuredW = 0, measuredH = 0;
  for (const LayoutItem& item : items) {
    const AnchorData* a = item.anchor;
    // A child 100 wide with left 10 and right 5 asks for 115; a tie to a sibling adds nothing
    // here.
    measuredW = std::max(measuredW, item.width + (a && a->left && !a->leftAnchor ? *a->left : 0) +
                                        (a && a->right && !a->rightAnchor ? *a->right : 0));
    measuredH = std::max(measuredH, item.height + (a && a->top && !a->topAnchor ? *a->top : 0) +
                                        (a && a->bottom && !a->bottomAnchor ? *a->bottom : 0));
  }
  Solver s{items, bounds.width.value_or(measuredW), bounds.height.value_or(measuredH),
           std::vector<engine::Rect>(items.size()), std::vector<int>(items.size(), 0)};
  for (std::size_t i = 0; i < items.size(); ++i) s.place(i);
  LayoutResult result;
  result.items = std::move(s.out);
  // A measured side also takes in children tied to other children (a column of them).
  result.content = {s.width, s.height};
  for (const engine::Rect& r : result.items) {
    if (!bounds.width) result.content.width = std::max(result.content.width, r.right());
    if (!bounds.height) result.content.height = std::max(result.content.height, r.bottom());
  }
  return result;
}

}  // namespace kit
