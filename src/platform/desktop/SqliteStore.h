#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

namespace detail {
struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;
}  // namespace detail

// A store in one SQLite file: a table of keys and their JSON text. Every write is
// one transaction, committed with synchronous=FULL so that it has reached the disk
// when the call returns; statements take their keys and values only as parameters.
class SqliteStore final : public KeyValueStore {
 public:
  struct OpenFailure {
    std::string message;
    // The file is held by another process (locked): nothing is wrong with it.
    bool busy = false;
  };

  // Opens or creates the file (mode 0600) and checks that it is a sound store.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, OpenFailure& failure);

  std::map<std::string, nlohmann::json> readAll() const override;
  std::optional<nlohmann::json> get(std::string_view key) const override;
  Status put(std::string_view key, const nlohmann::json& value) override;
  Status putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) override;

  const std::filesystem::path& file() const { return file_; }
  std::optional<Salvage> salvaged() const override { return salvaged_; }
  void setSalvaged(Salvage salvage) { salvaged_ = std::move(salvage); }

 private:
  SqliteStore(std::filesystem::path file, std::unique_ptr<sqlite3, detail::SqliteCloser> db);
  Status prepareStatements();
  Status failWrite(const std::string& what);

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, detail::SqliteCloser> db_;
  detail::SqliteStatement select_;
  detail::SqliteStatement selectAll_;
  detail::SqliteStatement upsert_;
  detail::SqliteStatement begin_;
  detail::SqliteStatement commit_;
  detail::SqliteStatement rollback_;
  std::optional<Salvage> salvaged_;
};

}  // namespace platform
