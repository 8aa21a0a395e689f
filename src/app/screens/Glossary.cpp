#include "app/screens/Glossary.h"

namespace vlback {

Glossary::Glossary() : VLScreen("Glossary of terms", "Back") {
  theme = "green";
}

}  // namespace vlback
