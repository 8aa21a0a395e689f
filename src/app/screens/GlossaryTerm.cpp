/*
 * Lays out the glossary entry selected in the model: its name as a heading, its description below,
 * and a credit label at the foot of the container. initContent reads the selection once while
 * building, so the selection must be set before that. A missing selection leaves both labels empty
 * and the page name without a suffix.
 */
#include "app/screens/GlossaryTerm.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "app/Assets.h"
#include "app/Model.h"
#include "app/ui/ContentColumn.h"
#include "app/utils/Relative.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

GlossaryTerm::GlossaryTerm() : VLScreen("Glossary of terms", "Back") {
  theme = "green";
  createTerms = true;
}

std::string GlossaryTerm::termText(std::string name) {
  constexpr std::string_view entity = "&nbsp;";
  // Each search resumes one past the space just put in: "a&nbsp;b" matches at 1, becomes "a b",
  // and the next search starts at 2.
  for (auto at = name.find(entity); at != std::string::npos; at = name.find(entity, at + 1))
    name.replace(at, entity.size(), " ");
  return name;
}

void GlossaryTerm::createBG() {
  createInverseTopClouds();
  // The inner cast drops the fraction after scaling: at scale 0.75, -142.5 becomes -142.
  if (cloudsBG) cloudsBG->setY(static_cast<float>(static_cast<int>(-190 * scale)));
}

void GlossaryTerm::initContent() {
  const Assets& assets = Assets::getInstance();
  const int contentHeight = hei - headHeight;
  container->setHeight(static_cast<float>(contentHeight));
  const Model::GlossaryPtr& entry = model->selectedGlossaryVO;

  auto label = [&](std::string text, const engine::TextFormatPtr& format) {
    auto made = std::make_unique<kit::Label>(std::move(text));
    made->setTextFormat(format);
    made->setWordWrap(true);
    made->setWidth(static_cast<float>(contentWid));
    made->setTouchable(false);
    return made;
  };
  ContentColumn column(*container, static_cast<float>(leftEdge));
  column.add(label(entry ? termText(entry->name) : std::string(), assets.helvLight40Green),
             static_cast<float>(relativeY(50)));
  column.add(label(entry ? entry->description : std::string(),
                   isOnTablet ? assets.helvLight30Dark : assets.helvLight24Dark),
             static_cast<float>(relativeY(25)));

  tcs_txt->setTextFormat(assets.helvLight16Dark);
  tcs_txt->setTouchable(false);
  // The move empties tcs_txt, so the footer is reached through the returned reference. Validating
  // gives it the size that the anchor is worked out from.
  auto& footer = container->addItem(std::move(tcs_txt));
  footer.validate();
  container->setAnchor(footer,
                       ContentColumn::at(std::round((wid - footer.width()) / 2),
                                         contentHeight - static_cast<int>(12 * scale) - footer.height()));
}

std::string GlossaryTerm::pageName() const {
  return model->selectedGlossaryVO ? screenId() + "_" + model->selectedGlossaryVO->name : screenId();
}

}  // namespace vlback
