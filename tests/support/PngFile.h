#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/Bitmap.h"

namespace testing_support {

// Reads back a PNG the application wrote (a screenshot), as straight-alpha RGBA. The
// application itself reads no PNG; only the tests of what it writes do.
inline std::optional<engine::Bitmap> readPng(const std::filesystem::path& file) {
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (!decoded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return std::nullopt;
  engine::Bitmap bitmap(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<std::size_t>(rgba->w) * 4, bitmap.row(y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace testing_support
