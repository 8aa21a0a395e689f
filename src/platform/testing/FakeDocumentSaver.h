#pragma once

#include <string>
#include <vector>

#include "platform/DocumentSaver.h"

namespace platform {

// Keeps saved documents in memory, under a made-up documents folder, numbering names
// already taken as the desktop does; can be told to fail as a full, missing or read-only
// folder would.
class FakeDocumentSaver final : public DocumentSaver {
 public:
  static constexpr std::string_view FOLDER = "/home/user/Documents";

  struct File {
    std::filesystem::path path;
    std::string bytes;
    bool opened = false;
  };

  Outcome save(std::span<const Document> documents) override;

  // Problem::None saves again.
  void failWith(Problem problem) { failure_ = problem; }
  const std::vector<File>& files() const { return files_; }

 private:
  bool taken(const std::filesystem::path& path) const;

  Problem failure_ = Problem::None;
  std::vector<File> files_;
};

}  // namespace platform
