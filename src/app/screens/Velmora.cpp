#include "app/screens/Velmora.h"

namespace vlback {

Velmora::Velmora() : VLScreen("About Velmora", "Back") {
  theme = "green";
}

}  // namespace vlback
