#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/ConcreteTexture.h"

namespace engine {

std::unique_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(bitmap), options);
}

std::unique_ptr<Texture> Texture::fromPacked(PackedBitmap::Pixels packed, TextureOptions options) {
  return std::make_unique<ConcreteTexture>(std::move(packed), options);
}

platform::Result<std::unique_ptr<Texture>> Texture::fromPng(std::span<const std::uint8_t> bytes,
                                                            TextureOptions options) {
  if (bytes.empty()) return platform::Error{"texture: no PNG data"};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return platform::Error{std::string("texture: ") + SDL_GetError()};
  if (!IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    return platform::Error{"texture: the data is not a PNG image"};
  }
  SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!decoded)
    return platform::Error{std::string("texture: cannot decode the PNG image: ") + IMG_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return platform::Error{std::string("texture: cannot convert the PNG image: ") + SDL_GetError()};
  Bitmap bitmap(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* src =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(src, src + static_cast<std::size_t>(rgba->w) * 4, bitmap.row(y));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return std::unique_ptr<Texture>(std::make_unique<ConcreteTexture>(std::move(bitmap), options));
}

}  // namespace engine
