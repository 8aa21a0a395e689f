#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Which pixels of a picture are fully opaque, a bit each, so that a region of it (an
// atlas's background or photo) can be copied instead of blended. The software renderer
// copies a region many times faster than it blends one, with the same pixels when every
// pixel is opaque and the draw is at full alpha.
class OpacityMap {
 public:
  OpacityMap() = default;
  // Every pixel counted as not opaque until its row is marked.
  OpacityMap(int width, int height);

  bool empty() const { return width_ <= 0 || height_ <= 0; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Takes row `y` of 4-byte pixels whose fourth byte is alpha (RGBA or BGRA).
  void markRow(int y, const std::uint8_t* pixels);
  // Row `y` with every pixel opaque, for a producer that knows it without a look at each.
  void markRowOpaque(int y);

  // Whether every pixel of the rectangle is opaque; false for a rectangle that is empty
  // or not wholly inside the picture. Answers are remembered, since the same regions are
  // asked about every frame.
  bool opaque(int x, int y, int width, int height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
  mutable std::unordered_map<std::uint64_t, bool> answers_;
};

}  // namespace engine
