#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Saves documents the user can open or share (on a desktop: into the user's documents
// folder; on a phone the platform's share sheet would take them). A save never replaces
// a document already there, and leaves nothing behind when it fails.
class DocumentSaver {
 public:
  struct Document {
    std::string fileName;
    std::string_view bytes;
    // Shown to the user once saved (the system's viewer for its kind).
    bool open = false;
  };

  struct Saved {
    std::filesystem::path path;
    std::uint64_t size = 0;
  };

  // Why a save failed, in the kinds the user can be told about.
  enum class Problem { None, NoFolder, ReadOnly, NoSpace, Other };

  struct Outcome {
    Problem problem = Problem::None;
    // For the log: what failed, and where.
    std::string detail;
    std::filesystem::path folder;
    std::vector<Saved> saved;

    bool ok() const { return problem == Problem::None; }
  };

  virtual ~DocumentSaver() = default;

  // Saves every document or none: when one cannot be written, those already written by
  // this call are removed again.
  virtual Outcome save(std::span<const Document> documents) = 0;

  // The name a document takes when `fileName` is taken `attempt` - 1 times over: the
  // name itself, then "name-2.ext", "name-3.ext", ...
  static std::string numberedName(std::string_view fileName, int attempt);
};

}  // namespace platform
