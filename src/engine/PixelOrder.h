#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The order of a 32-bit pixel's bytes in memory. RGBA is what the producers, the packed
// file format and the tests speak; BGRA is SDL's ARGB8888 on a little-endian host, the
// order of the software renderer's frame, whose blitter takes its fast path only for a
// source of the same order.
enum class PixelOrder : std::uint8_t { RGBA, BGRA };

// Copies `count` pixels from `src` to `dst` with the first and third byte of each
// exchanged: RGBA to BGRA and back. `dst` may be `src`.
void swapRedAndBlue(std::uint8_t* dst, const std::uint8_t* src, std::size_t count);

// Whether each of `count` pixels has an alpha (its fourth byte, in either order) of 255.
bool allOpaque(const std::uint8_t* pixels, std::size_t count);

}  // namespace engine
