#include "app/screens/PractitionerDetail.h"

namespace vlback {

PractitionerDetail::PractitionerDetail() : VLScreen("Find a practitioner", "Back") {
  theme = "yellow";
}

}  // namespace vlback
