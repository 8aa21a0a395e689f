#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Texture.h"
#include "kit/AccessibleDescription.h"

namespace vlback {

// The pain graph as it shows: the texture its drawing was rasterised into, which it owns,
// and the text written into the drawing's label, which a reader of the display (the
// driver's tree and text checks) takes for the text of this picture. It takes no touches,
// so the arrow buttons over it get them.
class PainGrafImage : public engine::Image, public kit::AccessibleDescription {
 public:
  PainGrafImage(std::unique_ptr<engine::Texture> texture, std::string text);

  // Shows the new texture and lets the old one go.
  void replace(std::unique_ptr<engine::Texture> texture, std::string text);
  const std::string& text() const { return text_; }

  // What the graph shows, in words: an image's name for assistive technology.
  void setSummary(std::string summary) { summary_ = std::move(summary); }
  platform::AccessibleRole accessibleRole() const override { return platform::AccessibleRole::Image; }
  std::string accessibleDescriptionName() const override { return summary_; }

 private:
  std::unique_ptr<engine::Texture> owned_;
  std::string text_;
  std::string summary_;
};

}  // namespace vlback
