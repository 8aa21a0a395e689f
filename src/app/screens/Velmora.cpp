/*
 * Fills an about page from top to bottom with a logo and two texts, each text followed by a button
 * that opens a website and records the press.
 */
#include "app/screens/Velmora.h"

#include <string>

#include "app/Assets.h"
#include "app/embeds/Pages.h"
#include "app/ui/OutsideLink.h"

namespace vlback {

Velmora::Velmora() : AboutPage("About Velmora") {}

void Velmora::initContent() {
  const Assets& assets = Assets::getInstance();
  // The shared helvRom26Dark stays as it is for every other screen.
  const engine::TextFormatPtr format =
      isOnTablet ? ownFormat(assets.HelveticaLight, 28) : ownFormat(assets.HelveticaRoman, 26);
  addLogo("vl_logo_start", 30);
  addText(std::string(Pages::aboutVelmora()), format, 50);
  // The event is recorded after the open call and without looking at its outcome, so it counts
  // presses.
  addWebsiteButton("Visit Velmora website", 50, [this] {
    OutsideLink::open(velmoraWebsiteLink);
    trackEvent("btn_pressed_visitVelmora");
  });
  addText(std::string(Pages::aboutQuillmere()), format, 50, true);
  addWebsiteButton("Visit Quillmere Health website", 50, [this] {
    OutsideLink::open(quillmerePhysioLink);
    trackEvent("btn_pressed_visitQuillmere");
  });
  endColumn();
}

}  // namespace vlback
