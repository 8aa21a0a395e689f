/*
 * Stacks a logo, the page text and a website button through the helpers of AboutPage, closes the
 * column with endColumn last, and records a press before opening the outside address.
 */
#include "app/screens/Kestwell.h"

#include <string>

#include "app/Assets.h"
#include "app/embeds/Pages.h"
#include "app/ui/OutsideLink.h"

namespace vlback {

Kestwell::Kestwell() : AboutPage("About Kestwell") {}

void Kestwell::initContent() {
  const Assets& assets = Assets::getInstance();
  addLogo("kestwell_logo", 30);
  addText(std::string(Pages::aboutKestwell()), ownFormat(assets.HelveticaLight, isOnTablet ? 30 : 28), 50);
  addWebsiteButton("Visit Kestwell website", 48, [this] {
    trackEvent("btn_pressed_visitKestwell");
    OutsideLink::open(kestwellWebsiteLink);
  });
  endColumn();
}

}  // namespace vlback
