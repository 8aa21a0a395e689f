#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// One glossary entry: the term as a heading over its explanation, and the charity's
// credit line at the bottom.
class GlossaryTerm : public VLScreen {
 public:
  GlossaryTerm();

  // The stored name as a heading reads it: every "&nbsp;" a plain space.
  static std::string termText(std::string name);

  std::string pageName() const override;

 protected:
  void createBG() override;
  void initContent() override;
};

}  // namespace vlback
