#include "engine/PngCodec.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/PngLibrary.h"

namespace engine {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

platform::Result<Bitmap> PngCodec::decode(std::span<const std::uint8_t> png) {
  if (png.empty()) return platform::Error{"no PNG data"};
  const auto library = PngLibrary::get();
  if (!library) return platform::Error{library.error()};
  const PngFunctions& img = *library.value();
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (!rw) return platform::Error{std::string("cannot read the PNG data: ") + SDL_GetError()};
  if (!img.IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    return platform::Error{"the data is not a PNG image"};
  }
  Surface decoded(img.IMG_LoadPNG_RW(rw));
  SDL_RWclose(rw);
  if (!decoded) return platform::Error{std::string("cannot decode the PNG image: ") + SDL_GetError()};
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
  if (!rgba) return platform::Error{std::string("cannot convert the PNG image: ") + SDL_GetError()};
  Bitmap bitmap = Bitmap::uninitialised(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* src =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy_n(src, rowBytes, bitmap.row(y));
  }
  SDL_UnlockSurface(rgba.get());
  return bitmap;
}

platform::Status PngCodec::encode(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.empty()) return platform::Error{"cannot write " + file.string() + ": the image is empty"};
  if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
    return platform::Error{"cannot write " + file.string() + ": the image has fewer pixels than its size"};
  }
  const auto library = PngLibrary::get();
  if (!library) return platform::Error{"cannot write " + file.string() + ": " + library.error()};
  // SDL only reads the pixels through the surface; it asks for a mutable pointer regardless.
  Surface s(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32, bitmap.width * 4,
      bitmap.order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32));
  if (!s) return platform::Error{"cannot write " + file.string() + ": " + SDL_GetError()};
  if (library.value()->IMG_SavePNG(s.get(), file.string().c_str()) != 0) {
    return platform::Error{"cannot write " + file.string() + ": " + SDL_GetError()};
  }
  return {};
}

}  // namespace engine
