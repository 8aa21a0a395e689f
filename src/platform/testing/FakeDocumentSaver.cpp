/*
 * Plays a documents folder as a list in memory. Each document gets the first numbered name not yet
 * in the list, and a configured failure ends the save before anything is stored.
 */
#include "platform/testing/FakeDocumentSaver.h"

#include <algorithm>

namespace platform {

bool FakeDocumentSaver::taken(const std::filesystem::path& path) const {
  return std::any_of(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; });
}

DocumentSaver::Outcome FakeDocumentSaver::save(std::span<const Document> documents) {
  Outcome outcome;
  outcome.folder = std::filesystem::path(FOLDER);
  if (failure_ != Problem::None) {
    outcome.problem = failure_;
    outcome.detail = "the test double was told to fail";
    return outcome;
  }
  for (const Document& document : documents) {
    std::filesystem::path path;
    // An empty path forces the first attempt. Since each file is listed before the next document
    // is named, equal names within one batch also get different paths.
    for (int attempt = 1; path.empty() || taken(path); ++attempt)
      path = outcome.folder / numberedName(document.fileName, attempt);
    files_.push_back({path, std::string(document.bytes), document.open});
    outcome.saved.push_back({path, document.bytes.size()});
  }
  return outcome;
}

}  // namespace platform
