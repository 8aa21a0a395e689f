/*
 * Lists the glossary's names under letter headings and opens the term chosen. groupsOf sorts the
 * names into sections, and onRowChosen looks the chosen name up in the model's dictionary.
 */
#include "app/screens/Glossary.h"

#include <memory>
#include <string>

#include "app/Assets.h"
#include "app/Main.h"

namespace vlback {

Glossary::Glossary() : VLScreen("Glossary of terms", "Back") {
  theme = "green";
}

std::vector<kit::ListGroup> Glossary::groupsOf(const std::vector<Model::GlossaryPtr>& entries) {
  std::vector<kit::ListGroup> groups;
  for (const char* letter : SECTION_LETTERS) {
    kit::ListGroup group;
    group.header = std::string(letter);
    for (const Model::GlossaryPtr& entry : entries) {
      // Matches the exact first character, so case counts, and a name that fits no section letter
      // is left out. The empty check must precede front().
      if (entry && !entry->name.empty() && entry->name.front() == letter[0])
        group.children.emplace_back(entry->name);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

void Glossary::createBG() {
  createWhiteBG();
}

void Glossary::initContent() {
  auto list = std::make_unique<kit::GroupedList>();
  list->addStyleName(Assets::GLOSSARY_LIST);
  list->setAccessibleName("Glossary of terms");
  list->setPadding(static_cast<float>(static_cast<int>((isOnTablet ? 36 : 20) * scale)));
  list->setSize(static_cast<float>(wid),
                static_cast<float>(static_cast<int>(hei - (headHeight + 8 * scale))));
  list->setGroups(groupsOf(model->glossary_arr));
  list->onChange = [this] { onRowChosen(); };
  list_ = &container->addItem(std::move(list));
}

void Glossary::onRowChosen() {
  const std::any* chosen = list_ ? list_->selectedItem() : nullptr;
  // Rows carry only the name; a cleared selection or another type gives null and is ignored.
  const auto* name = chosen ? std::any_cast<std::string>(chosen) : nullptr;
  if (!name) return;
  const auto found = model->glossaryDict_arr.find(*name);
  if (found == model->glossaryDict_arr.end()) return;
  // Set before loading so that the term screen can find it.
  model->selectedGlossaryVO = found->second;
  loadScreen(std::string(Main::GLOSSARY_TERM));
}

}  // namespace vlback
