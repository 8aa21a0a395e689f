#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The glossary's terms.
class Glossary : public VLScreen {
 public:
  Glossary();
};

}  // namespace vlback
