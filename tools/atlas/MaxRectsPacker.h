#pragma once

#include <optional>
#include <vector>

namespace atlas {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Max-rects bin packing with the bottom-left placement rule. Sizes passed in already include the gap
// the caller wants between neighbours.
class MaxRectsPacker {
 public:
  MaxRectsPacker(int binWidth, int binHeight);

  std::optional<Rect> insert(int width, int height);

 private:
  void place(const Rect& used);
  void prune();

  std::vector<Rect> free_;
};

// Packs every size into one bin no larger than maxWidth x maxHeight, trying narrower bins
// too and keeping the smallest area. Positions come back in input order; nullopt when the
// sizes do not fit at all.
struct PackResult {
  int width = 0;
  int height = 0;
  std::vector<Rect> positions;
};
std::optional<PackResult> packAll(const std::vector<Rect>& sizes, int maxWidth, int maxHeight);

}  // namespace atlas
