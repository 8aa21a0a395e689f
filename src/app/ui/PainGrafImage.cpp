#include "app/ui/PainGrafImage.h"

namespace vlback {

PainGrafImage::PainGrafImage(std::unique_ptr<engine::Texture> texture, std::string text)
    : engine::Image(texture.get()), owned_(std::move(texture)), text_(std::move(text)) {
  setTouchable(false);
}

void PainGrafImage::replace(std::unique_ptr<engine::Texture> texture, std::string text) {
  // Shown while the old one still lives: one made at a freed one's address would look
  // unchanged to the image, and the graph would not be drawn again.
  setTexture(texture.get());
  owned_ = std::move(texture);
  text_ = std::move(text);
}

}  // namespace vlback
