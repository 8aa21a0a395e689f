#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/PixelOrder.h"

namespace engine {

// Leaves new elements uninitialised where the standard allocator would zero them, so that
// a buffer about to be overwritten whole is not first filled for nothing.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    std::allocator_traits<std::allocator<T>>::construct(static_cast<std::allocator<T>&>(*this), p,
                                                        std::forward<Args>(args)...);
  }
};

// Pixels in main memory: 8 bits a channel, straight (not premultiplied) alpha, rows top
// to bottom with no padding. What text rendering and vector rasterising produce, and what
// a texture is made from and rebuilt from after a lost GPU context. The channels lie in
// `order`: RGBA unless the producer made them in the renderer's own BGRA.
struct Bitmap {
  using Pixels = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

  int width = 0;
  int height = 0;
  PixelOrder order = PixelOrder::RGBA;
  Pixels pixels;  // width * height * 4 bytes

  Bitmap() = default;
  // Every pixel transparent black.
  Bitmap(int w, int h, PixelOrder o = PixelOrder::RGBA)
      : width(w), height(h), order(o), pixels(byteSize(w, h), 0) {}

  // For a producer that writes every byte itself: the pixels start undefined.
  static Bitmap uninitialised(int w, int h, PixelOrder o = PixelOrder::RGBA) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.order = o;
    b.pixels.resize(byteSize(w, h));
    return b;
  }

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }

  // The pixel at (x, y) as a colour, whatever the order.
  Color colorAt(int x, int y) const {
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    return order == PixelOrder::RGBA ? Color{p[0], p[1], p[2], p[3]} : Color{p[2], p[1], p[0], p[3]};
  }
  void setColorAt(int x, int y, Color c) {
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    const bool rgba = order == PixelOrder::RGBA;
    p[0] = rgba ? c.r : c.b;
    p[1] = c.g;
    p[2] = rgba ? c.b : c.r;
    p[3] = c.a;
  }

  // Whether every pixel is fully opaque, in either order.
  bool opaque() const { return allOpaque(pixels.data(), pixels.size() / 4); }

  // Reorders the channels in place; nothing to do when they already lie so.
  void convertTo(PixelOrder wanted) {
    if (wanted == order) return;
    swapRedAndBlue(pixels.data(), pixels.data(), pixels.size() / 4);
    order = wanted;
  }

 private:
  static std::size_t byteSize(int w, int h) {
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 : 0;
  }
};

}  // namespace engine
