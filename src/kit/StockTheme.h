#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextFormat.h"
#include "kit/Theme.h"

namespace engine {
class Texture;
}

namespace kit {

// The kit's plain default look, so an unstyled control still works: light rounded
// skins drawn from small bitmaps, dark text in one family, a blue accent for selection
// and focus, and a dimming overlay under modal pop-ups. Applications register their own
// looks on top of it by kind and style name.
class StockTheme : public Theme {
 public:
  // `fontFamily` is the family every stock format uses (a registered font's family).
  explicit StockTheme(std::string fontFamily, float scale = 1);
  ~StockTheme() override;

  const engine::TextFormatPtr& textFormat() const { return text_; }

 private:
  const engine::Texture* keep(std::unique_ptr<engine::Texture> texture);
  int px(float v) const;

  float scale_;
  std::vector<std::unique_ptr<engine::Texture>> textures_;
  engine::TextFormatPtr text_, light_, heading_, selected_, disabled_, headerTitle_, groupHeader_;
};

}  // namespace kit
