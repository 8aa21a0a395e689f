#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// A whole file read in one go.
class FileContents {
 public:
  // The file's bytes; nothing when it cannot be opened or read to its end.
  static std::optional<std::vector<std::uint8_t>> bytes(const std::filesystem::path& file);
};

}  // namespace platform
