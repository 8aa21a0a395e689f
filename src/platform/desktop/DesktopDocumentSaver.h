#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/DocumentSaver.h"

namespace platform {

// Saves into the user's documents folder, private to the user (0600): each document is
// written whole under a hidden temporary name, then renamed to its own name, which is
// numbered rather than replacing a document already there. Documents marked to be
// opened go to the system's opener for their kind.
class DesktopDocumentSaver final : public DocumentSaver {
 public:
  // Returns 0 on success, as SDL_OpenURL does; replaceable so tests launch nothing.
  using Opener = std::function<int(const char* url)>;

  // Into documentsFolder(), opening with the desktop's opener.
  DesktopDocumentSaver();
  DesktopDocumentSaver(std::filesystem::path folder, Opener opener);

  Outcome save(std::span<const Document> documents) override;

  // $XDG_DOCUMENTS_DIR, else the DOCUMENTS entry of the user's folder list
  // ($XDG_CONFIG_HOME or ~/.config, user-dirs.dirs), else ~/Documents.
  static std::filesystem::path documentsFolder();
  // The entry of a user-dirs.dirs text: XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path.
  static std::optional<std::filesystem::path> documentsEntry(std::string_view userDirs,
                                                             const std::filesystem::path& home);
  static std::string fileUrl(const std::filesystem::path& path);

 private:
  std::filesystem::path folder_;
  Opener opener_;
};

}  // namespace platform
