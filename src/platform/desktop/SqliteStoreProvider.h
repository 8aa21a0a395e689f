#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace platform {

// One SQLite file per store name, in a folder private to the user. A file that cannot
// be opened or is damaged is moved aside under a dated name (never overwritten, kept as
// it was) and a fresh store takes its place, holding every value that still read in the
// old one (SqliteSalvage), so the application always starts and keeps what it can.
class SqliteStoreProvider final : public StoreProvider {
 public:
  // The user's data folder (DesktopPaths).
  SqliteStoreProvider();
  explicit SqliteStoreProvider(std::filesystem::path folder);

  ~SqliteStoreProvider() override;

  std::unique_ptr<KeyValueStore> open(std::string_view name,
                                      const std::vector<std::string>& knownKeys = {}) override;

  // The file of a store: the name percent-encoded, so that it stays one file name.
  std::filesystem::path fileFor(std::string_view name) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
