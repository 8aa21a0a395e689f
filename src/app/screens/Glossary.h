#pragma once

#include <array>
#include <vector>

#include "app/Model.h"
#include "app/screens/VLScreen.h"
#include "kit/GroupedList.h"

namespace vlback {

// The glossary's terms under their first letters; choosing one opens its explanation.
class Glossary : public VLScreen {
 public:
  static constexpr std::array<const char*, 15> SECTION_LETTERS{"A", "B", "C", "F", "H", "I", "L", "M",
                                                               "N", "O", "P", "R", "S", "T", "V"};

  Glossary();

  // One group per section letter, in the letters' order, each holding the names (as
  // stored) of the entries whose first character is that letter, in stored order. A
  // letter without entries is a header alone; an entry under no letter is left out.
  static std::vector<kit::ListGroup> groupsOf(const std::vector<Model::GlossaryPtr>& entries);

  kit::GroupedList* list() const { return list_; }

 protected:
  void createBG() override;
  void initContent() override;

 private:
  void onRowChosen();

  kit::GroupedList* list_ = nullptr;
};

}  // namespace vlback
