#include "app/ui/RichTextPage.h"

#include <memory>

#include "app/Assets.h"

namespace vlback {

RichTextPage::RichTextPage(std::string html, float padding) {
  const Assets& assets = Assets::getInstance();
  // The theme's style sheet lives as long as the application: the page only borrows it.
  setStyleSheet(
      std::shared_ptr<const engine::StyleSheet>(std::shared_ptr<const void>(), &assets.htmlStylesheet));
  setTextFormat(assets.helvRom26Dark);
  setText(std::move(html));
  setPadding(padding);
}

}  // namespace vlback
