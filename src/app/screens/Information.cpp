#include "app/screens/Information.h"

namespace vlback {

Information::Information() : VLScreen("Information and glossary", "Home") {
  theme = "green";
  createTerms = true;
}

}  // namespace vlback
