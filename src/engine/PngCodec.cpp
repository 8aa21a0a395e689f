#include "engine/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

namespace engine {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

platform::Status PngCodec::encode(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.empty()) return platform::Error{"cannot write " + file.string() + ": the image is empty"};
  if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
    return platform::Error{"cannot write " + file.string() + ": the image has fewer pixels than its size"};
  }
  // SDL only reads the pixels through the surface; it asks for a mutable pointer regardless.
  Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                               bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_BGRA32));
  if (!s) return platform::Error{"cannot write " + file.string() + ": " + SDL_GetError()};
  if (IMG_SavePNG(s.get(), file.string().c_str()) != 0) {
    return platform::Error{"cannot write " + file.string() + ": " + SDL_GetError()};
  }
  return {};
}

}  // namespace engine
