#include "app/screens/PractitionerSearch.h"

namespace vlback {

PractitionerSearch::PractitionerSearch() : VLScreen("Find a practitioner", "Back", "Done") {
  theme = "yellow";
  createTerms = true;
}

}  // namespace vlback
