#include "app/screens/GlossaryTerm.h"

namespace vlback {

GlossaryTerm::GlossaryTerm() : VLScreen("Glossary of terms", "Back") {
  theme = "green";
  createTerms = true;
}

}  // namespace vlback
