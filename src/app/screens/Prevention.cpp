#include "app/screens/Prevention.h"

namespace vlback {

Prevention::Prevention() : VLScreen("Preventative care", "Home") {
  theme = "red";
  createTerms = true;
}

}  // namespace vlback
