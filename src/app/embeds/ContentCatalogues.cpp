#include "app/embeds/ContentCatalogues.h"

#include "app/embeds/Exercises.h"
#include "app/embeds/Glossary.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"

namespace vlback {

std::future<void> ContentCatalogues::readAhead() {
  return std::async(std::launch::async, [] {
    // Each catalogue is a function-local static: a second thread asking for one blocks
    // until its parse is done, and none is parsed twice.
    (void)Glossary::entries();
    (void)Exercises::records();
    (void)Specialties::records();
    (void)Tips::texts();
  });
}

}  // namespace vlback
