#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/VLScreen.h"
#include "app/ui/ContentColumn.h"
#include "engine/text/TextFormat.h"

namespace vlback {

// What the pages about the maker and the charity share: a logo at the top, then texts
// and website buttons one under another at the left edge, over the inverted cloud band,
// ending a left edge above the bottom of the scrolled content.
class AboutPage : public VLScreen {
 public:
  explicit AboutPage(std::string title);

 protected:
  void createBG() override;

  // The picture of the atlas region, scaled by the scale (a fifth more on tablets),
  // its top `top` design pixels down. Starts the column.
  void addLogo(const std::string& region, double top);
  // A word-wrapped label across the content width, `gap` design pixels lower.
  kit::Label& addText(std::string text, const engine::TextFormatPtr& format, double gap, bool html = false);
  // A green website button, `gap` design pixels lower: half the width and centred on
  // tablets, across the content width on phones.
  void addWebsiteButton(const std::string& label, double gap, std::function<void()> onPressed);
  // Ends the content a left edge below what was placed last.
  void endColumn();

  // A text format of the page's own, so that no shared format changes.
  engine::TextFormatPtr ownFormat(const std::string& family, double size) const;

 private:
  std::optional<ContentColumn> column_;
};

}  // namespace vlback
