#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Color.h"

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
// a texture is made from and rebuilt from after a lost GPU context. The bytes of a pixel
// lie blue, green, red, alpha: SDL's ARGB8888 on a little-endian host, the order of the
// software renderer's frame, whose blitter takes its fast path only for a source of the
// same order. Every picture is kept in this one order; a PNG is reordered as it is
// written.
struct Bitmap {
  using Pixels = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

  int width = 0;
  int height = 0;
  Pixels pixels;  // width * height * 4 bytes

  Bitmap() = default;
  // Every pixel transparent black.
  Bitmap(int w, int h) : width(w), height(h), pixels(byteSize(w, h), 0) {}

  // For a producer that writes every byte itself: the pixels start undefined.
  static Bitmap uninitialised(int w, int h) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.pixels.resize(byteSize(w, h));
    return b;
  }

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }

  static Color colorOf(const std::uint8_t* p) { return Color{p[2], p[1], p[0], p[3]}; }
  static void put(std::uint8_t* p, Color c) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
  }
  Color colorAt(int x, int y) const { return colorOf(row(y) + static_cast<std::size_t>(x) * 4); }
  void setColorAt(int x, int y, Color c) { put(row(y) + static_cast<std::size_t>(x) * 4, c); }

  // Whether every pixel is fully opaque.
  bool opaque() const { return allOpaque(pixels.data(), pixels.size() / 4); }
  // Whether each of `count` pixels has an alpha of 255. The pixels ANDed together as
  // words keep an alpha of 255 only if every one has it; the loop runs many pixels a
  // step, where looking at each fourth byte runs one.
  static bool allOpaque(const std::uint8_t* pixels, std::size_t count) {
    std::uint32_t all = ~std::uint32_t{0};
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t pixel;
      std::memcpy(&pixel, pixels + i * 4, sizeof pixel);
      all &= pixel;
    }
    std::uint8_t bytes[4];
    std::memcpy(bytes, &all, sizeof bytes);
    return bytes[3] == 0xFF;
  }

 private:
  static std::size_t byteSize(int w, int h) {
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 : 0;
  }
};

}  // namespace engine
