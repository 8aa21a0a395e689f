/*
 * Fills a table with SDL2_image functions looked up by name at run time.
 */
#include "engine/PngLibrary.h"

#include "platform/LibraryLoader.h"

namespace engine {

platform::Result<const PngLibrary*> PngLibrary::get() {
  return platform::processWideTable<PngLibrary>();
}

platform::Result<PngLibrary> PngLibrary::load(const Sonames& sonames) {
  platform::LibraryLoader loader;
  PngLibrary t{};
  const platform::SharedLibrary* image = loader.open(sonames.image);
  // No step returns early: finish() settles the outcome, giving the table or an error.
  VL_RESOLVE(loader, image, t, IMG_isPNG);
  VL_RESOLVE(loader, image, t, IMG_LoadPNG_RW);
  VL_RESOLVE(loader, image, t, IMG_SavePNG);
  return loader.finish(std::move(t), "PNG images are unavailable");
}

}  // namespace engine
