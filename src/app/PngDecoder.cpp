#include "app/PngDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

namespace vlback {

std::future<platform::Result<engine::Bitmap>> PngDecoder::decodeAsync(std::span<const std::uint8_t> png) {
  return std::async(std::launch::async, [png] { return decode(png); });
}

platform::Result<engine::Bitmap> PngDecoder::decode(std::span<const std::uint8_t> png) {
  if (png.empty()) return platform::Error{"no PNG data"};
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (!rw) return platform::Error{std::string("cannot read the PNG data: ") + SDL_GetError()};
  SDL_Surface* decoded = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : nullptr;
  SDL_RWclose(rw);
  if (!decoded) return platform::Error{"the data is not a readable PNG image"};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return platform::Error{std::string("cannot convert the PNG image: ") + SDL_GetError()};
  engine::Bitmap bitmap = engine::Bitmap::uninitialised(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* src =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy_n(src, rowBytes, bitmap.row(y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bitmap;
}

}  // namespace vlback
