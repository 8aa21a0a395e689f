#include "app/screens/Legal.h"

#include <memory>
#include <string>

#include "app/embeds/Pages.h"
#include "app/ui/ContentColumn.h"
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
  const auto bottomPadding = static_cast<float>(10 * scale);
  const auto contentHeight = static_cast<float>(hei - headHeight);
  container->setPaddingBottom(bottomPadding);
  container->setHeight(contentHeight);
  auto terms = std::make_unique<RichTextPage>(std::string(Pages::terms()),
                                              static_cast<float>(static_cast<int>(40 * scale)));
  // As high as the container inside its padding, so that the terms scroll in their own
  // view while the container stays still.
  terms->setSize(static_cast<float>(wid), contentHeight - bottomPadding);
  container->addItem(std::move(terms), ContentColumn::at(0, 0));
}

}  // namespace vlback
