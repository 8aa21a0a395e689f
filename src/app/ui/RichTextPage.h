#pragma once

#include <string>

#include "kit/ScrollText.h"

namespace vlback {

// A page of the application's rich text that scrolls itself: HTML in the embedded
// fonts, styled by the theme's style sheet over helvRom26Dark, inside padding.
class RichTextPage : public kit::ScrollText {
 public:
  RichTextPage(std::string html, float padding);
};

}  // namespace vlback
