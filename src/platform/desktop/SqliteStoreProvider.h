#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace platform {

// One SQLite file per store name, in a folder private to the user. A file that cannot
// be opened or is damaged is moved aside under a dated name (never overwritten) and a
// fresh store takes its place, so the application always starts.
class SqliteStoreProvider final : public StoreProvider {
 public:
  // The user's data folder (DesktopPaths).
  SqliteStoreProvider();
  explicit SqliteStoreProvider(std::filesystem::path folder);

  ~SqliteStoreProvider() override;

  std::unique_ptr<KeyValueStore> open(std::string_view name) override;
  // Starts opening the store on a worker thread, for an open() of the same name soon after
  // (the application's, while the window starts): that call then only waits for what is
  // left of it. What is opened ahead and never claimed is closed with the provider.
  void openAhead(std::string_view name);

  // The file of a store: the name percent-encoded, so that it stays one file name.
  std::filesystem::path fileFor(std::string_view name) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::unique_ptr<KeyValueStore> openNow(std::string_view name) const;

  std::filesystem::path folder_;
  std::map<std::string, std::future<std::unique_ptr<KeyValueStore>>, std::less<>> ahead_;
};

}  // namespace platform
