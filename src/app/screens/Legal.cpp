#include "app/screens/Legal.h"

#include <memory>
#include <string>

#include "app/embeds/Pages.h"
#include "app/ui/RichTextPage.h"
#include "engine/DisplayObject.h"
#include "kit/ScrollContainer.h"

namespace vlback {

Legal::Legal() : VLScreen("Legal information", "Back") {
  theme = "green";
}

void Legal::createBG() {
  createInverseTopClouds();
  // Placed in stage pixels whatever the scale.
  if (cloudsBG) cloudsBG->setY(-190);
}

void Legal::initContent() {
  container->setPaddingBottom(static_cast<float>(10 * scale));
  container->setHeight(static_cast<float>(hei - headHeight));
  auto terms = std::make_unique<RichTextPage>(std::string(Pages::terms()),
                                              static_cast<float>(static_cast<int>(40 * scale)));
  terms->setWidth(static_cast<float>(wid));
  kit::AnchorData fill;
  fill.left = 0;
  fill.top = 0;
  fill.bottom = 0;
  container->addItem(std::move(terms), fill);
}

}  // namespace vlback
