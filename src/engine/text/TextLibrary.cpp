/*
 * Builds a table of SDL2_ttf functions at run time: load() opens the library by soname and looks
 * up each function through one loader, and get() hands out the single table shared by the process.
 */
#include "engine/text/TextLibrary.h"

#include "platform/LibraryLoader.h"

namespace engine {

platform::Result<const TextLibrary*> TextLibrary::get() {
  return platform::processWideTable<TextLibrary>();
}

platform::Result<TextLibrary> TextLibrary::load(const Sonames& sonames) {
  platform::LibraryLoader loader;
  TextLibrary t{};
  const platform::SharedLibrary* ttf = loader.open(sonames.ttf);
  VL_RESOLVE(loader, ttf, t, TTF_Init);
  VL_RESOLVE(loader, ttf, t, TTF_Quit);
  VL_RESOLVE(loader, ttf, t, TTF_OpenFontRW);
  VL_RESOLVE(loader, ttf, t, TTF_CloseFont);
  VL_RESOLVE(loader, ttf, t, TTF_FontFaceFamilyName);
  VL_RESOLVE(loader, ttf, t, TTF_FontFaceStyleName);
  VL_RESOLVE(loader, ttf, t, TTF_SetFontStyle);
  VL_RESOLVE(loader, ttf, t, TTF_FontAscent);
  VL_RESOLVE(loader, ttf, t, TTF_FontDescent);
  VL_RESOLVE(loader, ttf, t, TTF_SizeUTF8);
  VL_RESOLVE(loader, ttf, t, TTF_MeasureUTF8);
  VL_RESOLVE(loader, ttf, t, TTF_RenderUTF8_Blended);
  // The lookups above do not check their own outcome; the loader turns them into one table or one
  // error here.
  return loader.finish(std::move(t), "text cannot be drawn");
}

}  // namespace engine
