#include "app/screens/Kestwell.h"

namespace vlback {

Kestwell::Kestwell() : VLScreen("About Kestwell", "Back") {
  theme = "green";
}

}  // namespace vlback
