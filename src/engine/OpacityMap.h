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

  // Rows (or columns) of a rectangle, [from, to) in the picture's coordinates.
  struct Run {
    int from = 0;
    int to = 0;
    bool empty() const { return to <= from; }
    friend bool operator==(const Run&, const Run&) = default;
  };
  // The longest run of the rectangle's rows (`alongColumns`: columns) in which every pixel
  // of the rectangle is opaque, the first of equal runs; empty when there is none or the
  // rectangle is not wholly inside the picture. Remembered as opaque() is.
  Run opaqueRun(int x, int y, int width, int height, bool alongColumns) const;

 private:
  // A rectangle with pixels, wholly inside the picture.
  bool inside(int x, int y, int width, int height) const;
  bool rowOpaque(int x, int y, int width) const;
  bool columnOpaque(int x, int y, int height) const;

  int width_ = 0;
  int height_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
  mutable std::unordered_map<std::uint64_t, bool> answers_;
  mutable std::unordered_map<std::uint64_t, Run> runs_;
};

}  // namespace engine
