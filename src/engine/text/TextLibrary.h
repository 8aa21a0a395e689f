#pragma once

#include <SDL_ttf.h>

#include <string>

#include "platform/LibraryTable.h"
#include "platform/Result.h"

namespace engine {

// The SDL2_ttf functions the text system uses. The library, with FreeType, HarfBuzz and
// GLib under it, is loaded on first use (or ahead, beside the window's start-up), so that
// it is not among the libraries loaded before the program starts.
struct TextFunctions {
  decltype(&::TTF_Init) TTF_Init;
  decltype(&::TTF_Quit) TTF_Quit;
  decltype(&::TTF_OpenFontRW) TTF_OpenFontRW;
  decltype(&::TTF_CloseFont) TTF_CloseFont;
  decltype(&::TTF_FontFaceFamilyName) TTF_FontFaceFamilyName;
  decltype(&::TTF_FontFaceStyleName) TTF_FontFaceStyleName;
  decltype(&::TTF_SetFontStyle) TTF_SetFontStyle;
  decltype(&::TTF_FontAscent) TTF_FontAscent;
  decltype(&::TTF_FontDescent) TTF_FontDescent;
  decltype(&::TTF_SizeUTF8) TTF_SizeUTF8;
  decltype(&::TTF_MeasureUTF8) TTF_MeasureUTF8;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended;
};

class TextLibrary : public platform::LibraryTable<TextFunctions> {
 public:
  struct Sonames {
    std::string ttf = "libSDL2_ttf-2.0.so.0";
  };
  // The table of the process, loaded on the first call (from any thread); an error (the
  // same each time) when the library or one of its functions is missing.
  static platform::Result<const TextLibrary*> get();
  static platform::Result<TextLibrary> load(const Sonames& sonames);
};

}  // namespace engine
