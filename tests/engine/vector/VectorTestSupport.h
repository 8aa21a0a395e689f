/*
 * Helpers for the vector tests that read fixtures and turn pixels and expected colours into the
 * same four-int array, so the two compare directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Bitmap.h"

namespace engine::testing {

// Binary mode keeps the bytes as stored; a file that can't be opened fails the test.
inline std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(VL_FIXTURES_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::array<int, 4> pixel(const Bitmap& b, int x, int y) {
  const Color c = b.colorAt(x, y);
  return {c.r, c.g, c.b, c.a};
}

// RGBA with alpha, from 0xRRGGBB.
inline std::array<int, 4> rgba(std::uint32_t rgb, int alpha = 255) {
  // For example, 0xFF8000 gives {255, 128, 0, 255}.
  return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
          static_cast<int>(rgb & 0xFF), alpha};
}

inline constexpr std::array<int, 4> CLEAR{0, 0, 0, 0};

}  // namespace engine::testing
