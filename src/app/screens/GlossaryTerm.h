#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// One glossary entry.
class GlossaryTerm : public VLScreen {
 public:
  GlossaryTerm();
};

}  // namespace vlback
