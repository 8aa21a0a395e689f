#pragma once

#include "app/screens/VLScreen.h"

namespace vlback {

// The terms of use: rich text that fills the content area below the header and scrolls
// inside its own view.
class Legal : public VLScreen {
 public:
  Legal();

 protected:
  void createBG() override;
  void initContent() override;
};

}  // namespace vlback
