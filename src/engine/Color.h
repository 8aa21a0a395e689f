#pragma once

#include <cstdint>

namespace engine {

// An 8-bit RGBA colour with straight alpha.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // 0xRRGGBB, as colours are written in the theme (#DDDB00).
  static constexpr Color fromRgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF), alpha};
  }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
