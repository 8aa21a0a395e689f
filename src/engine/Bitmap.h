#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels in main memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha,
// rows top to bottom with no padding. What text rendering and vector rasterising
// produce, and what a texture is made from and rebuilt from after a lost GPU context.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

}  // namespace engine
