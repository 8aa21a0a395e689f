/*
 * Opens a named store as one SQLite file and, when that fails, decides between giving up and
 * starting over. A locked file, or a path with nothing at it, yields an UnavailableStore carrying
 * the reason. A file that is present but does not open is renamed with its companions, a new store
 * is opened at the freed path, and the values that still read are copied into it. The rename must
 * come first because both stores use the same path. Callers get a store object on each of these
 * routes, not null.
 */
#include "platform/desktop/SqliteStoreProvider.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/UrlEncoding.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/SqliteSalvage.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/desktop/UnavailableStore.h"

namespace platform {

namespace {

// SQLite's companion files, which belong with the database wherever it goes.
constexpr const char* COMPANIONS[] = {"-wal", "-journal"};

// One-second resolution: two calls within the same second give the same text, which is why
// moveAside also numbers its names.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves the file and its companions to <file>.broken-<UTC time>[-n]; returns the new
// name.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + ".broken-" + utcStamp();
  std::filesystem::path target = base;
  std::error_code ec;
  // rename would replace an existing file, so a free name is sought first: base, then base-2,
  // base-3. exists follows links and reports a dangling one as absent; is_symlink catches that
  // case.
  for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, target, ec);
  // A failed rename counts only while the file is still there; if it has vanished, its companions
  // are still moved.
  if (ec && std::filesystem::exists(std::filesystem::symlink_status(file))) {
    return Error{"cannot move " + file.string() + " aside: " + ec.message()};
  }
  // SQLite finds a log by the database's name plus the suffix, so the companions take the new name
  // too. Left behind, they would sit beside the fresh database, and salvage would miss what only
  // the log holds.
  for (const char* suffix : COMPANIONS) {
    const std::filesystem::path companion = file.string() + suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(companion))) {
      std::filesystem::rename(companion, target.string() + suffix, ec);
      if (ec) return Error{"cannot move " + companion.string() + " aside: " + ec.message()};
    }
  }
  // The shared-memory index is rebuilt from the log; a stale one must not be reused.
  std::filesystem::remove(file.string() + "-shm", ec);
  return target;
}

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out.empty() ? "none" : out;
}

// Copies what reads in the renamed file with a single putAll. If a and b read and c does not, a
// good write reports kept a, b and lost c; a failed one reports nothing kept and lost c, a, b.
KeyValueStore::Salvage salvage(std::string_view name, const std::filesystem::path& aside,
                               const std::vector<std::string>& knownKeys, SqliteStore& fresh) {
  SqliteSalvage::Outcome found = SqliteSalvage::read(aside, knownKeys);
  KeyValueStore::Salvage report;
  std::vector<std::pair<std::string, nlohmann::json>> values;
  for (auto& [key, value] : found.values) {
    report.kept.push_back(key);
    values.emplace_back(key, std::move(value));
  }
  report.lost.assign(found.lost.begin(), found.lost.end());
  if (!values.empty()) {
    if (Status written = fresh.putAll(values); !written) {
      // Nothing of it reached the fresh store; the old file still holds it all.
      report.lost.insert(report.lost.end(), report.kept.begin(), report.kept.end());
      report.kept.clear();
    }
  }
  if (!found.failure.empty()) logError("store ", name, ": ", found.failure);
  logError("store ", name, ": kept ", joined(report.kept), "; lost ", joined(report.lost));
  return report;
}

}  // namespace

SqliteStoreProvider::SqliteStoreProvider() : SqliteStoreProvider(DesktopPaths::dataFolder()) {}

SqliteStoreProvider::SqliteStoreProvider(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SqliteStoreProvider::fileFor(std::string_view name) const {
  const std::string encoded = name.empty() ? std::string("_") : percentEncode(name);
  return folder_ / (encoded + ".sqlite");
}

SqliteStoreProvider::~SqliteStoreProvider() = default;

std::unique_ptr<KeyValueStore> SqliteStoreProvider::open(std::string_view name,
                                                         const std::vector<std::string>& knownKeys) {
  if (Status s = DesktopPaths::ensureFolder(folder_); !s) {
    logError("store ", name, ": ", s.error());
    return std::make_unique<UnavailableStore>(s.error());
  }
  const std::filesystem::path file = fileFor(name);
  SqliteStore::OpenFailure failure;
  if (auto store = SqliteStore::open(file, failure)) return store;
  if (failure.busy) {
    // Another process holds it: the file is sound, so it is left where it is.
    logError("store ", name, ": ", failure.message);
    return std::make_unique<UnavailableStore>(failure.message);
  }
  std::error_code ec;
  // Looks at the link itself, so a dangling link counts as present and is moved aside.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    // Nothing there to set aside: the folder itself refuses the file.
    logError("store ", name, ": ", failure.message);
    return std::make_unique<UnavailableStore>(failure.message);
  }
  auto aside = moveAside(file);
  if (!aside) {
    logError("store ", name, ": ", failure.message, "; ", aside.error());
    return std::make_unique<UnavailableStore>(failure.message);
  }
  logError("store ", name, ": ", failure.message, "; moved it aside to ", aside.value().string(),
           " and started a fresh store from what still reads in it");
  // Reuses failure, so the first message has to be logged before this call.
  if (auto fresh = SqliteStore::open(file, failure)) {
    fresh->setSalvaged(salvage(name, aside.value(), knownKeys, *fresh));
    return fresh;
  }
  logError("store ", name, ": a fresh store cannot be opened either: ", failure.message);
  return std::make_unique<UnavailableStore>(failure.message);
}

}  // namespace platform
