/*
 * Fills the four content catalogues ahead of use on a worker thread.
 */
#include "app/embeds/ContentCatalogues.h"

#include <cstddef>

#include "app/embeds/Exercises.h"
#include "app/embeds/Glossary.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"
#include "platform/Log.h"
#include "platform/Worker.h"

namespace vlback {

void ContentCatalogues::readAhead(platform::Worker& worker) {
  worker.run(
      [] {
        // Asking each catalogue for its size is enough to run its one-time parse; the sum serves
        // only the log line.
        return Glossary::entries().size() + Exercises::records().size() + Specialties::records().size() +
               Tips::texts().size();
      },
      [](std::size_t records) {
        platform::logDebug("content catalogues read ahead: ", records, " records");
      });
}

}  // namespace vlback
