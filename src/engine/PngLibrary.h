#pragma once

#include <SDL_image.h>

#include <string>

#include "platform/LibraryTable.h"
#include "platform/Result.h"

namespace engine {

// The SDL2_image functions PNG decoding and encoding use. The library (and the many image
// format libraries it depends on) is loaded on first use, so it costs the start nothing.
struct PngFunctions {
  decltype(&::IMG_isPNG) IMG_isPNG;
  decltype(&::IMG_LoadPNG_RW) IMG_LoadPNG_RW;
  decltype(&::IMG_SavePNG) IMG_SavePNG;
};

class PngLibrary : public platform::LibraryTable<PngFunctions> {
 public:
  struct Sonames {
    std::string image = "libSDL2_image-2.0.so.0";
  };
  // The table of the process, loaded on the first call (from any thread); an error (the
  // same each time) when the library or one of its functions is missing.
  static platform::Result<const PngLibrary*> get();
  static platform::Result<PngLibrary> load(const Sonames& sonames);
};

}  // namespace engine
