/*
 * Stores JSON values by text key in one SQLite table, kv. open() makes the file private, checks
 * the database, creates the table and only then prepares the statements that the other methods
 * share and reuse through StatementUse. Reads turn stored text back into JSON and treat text that
 * does not parse as absent. Writes go through putAll(), which encodes everything first and then
 * writes it in one transaction, leaving by failWrite() when something fails.
 */
#include "platform/desktop/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/BoundedJson.h"
#include "platform/Log.h"

namespace platform {

namespace detail {
void SqliteCloser::operator()(sqlite3* db) const {
  // With statements still open, close_v2 puts off the real closing until the last is finalized, so
  // connection and statements can be destroyed in either order.
  sqlite3_close_v2(db);
}
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}
}  // namespace detail

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

// Leaves a statement ready for its next use, whatever way the use ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    // The reset ends the statement's hold on the database, such as a read left at its first row.
    // Clearing drops bound pointers, which as SQLITE_STATIC point into the caller's own memory.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool isBusy(int code) {
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5,
  // SQLITE_BUSY.
  const int primary = code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

// The file is created here rather than by SQLite so that it is private to the user
// from its first byte, whatever the umask.
Status preparePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  struct stat info {};
  Status status;
  // Asked of the open descriptor, so the answer is about this very file. The mode given to open
  // counts only for a new file; an existing one at 0644 is brought to 0600 below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status = Error{file.string() + " is not a regular file"};
  } else if ((info.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0) {
    status = Error{"cannot make " + file.string() + " private: " + std::strerror(errno)};
  }
  ::close(fd);
  return status;
}

std::optional<nlohmann::json> parseStored(const std::filesystem::path& file, std::string_view key,
                                          sqlite3_stmt* statement, int column) {
  // SQLite owns this text until the statement steps again or is reset, so it is parsed here,
  // before the caller's StatementUse ends. The size is asked after the text, since fetching the
  // text may convert the value.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  auto value = BoundedJson::parse(text ? std::string_view(text, static_cast<std::size_t>(size)) : "");
  if (!value) {
    logWarning("store ", file.filename().string(), ": the value of \"", key, "\" (", size,
               " bytes) does not parse (", BoundedJson::withoutQuote(value.error()), "); read as absent");
    return std::nullopt;
  }
  return std::move(value).value();
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, std::unique_ptr<sqlite3, detail::SqliteCloser> db)
    : file_(std::move(file)), db_(std::move(db)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, OpenFailure& failure) {
  failure = {};
  if (Status s = preparePrivateFile(file); !s) {
    failure.message = s.error();
    return nullptr;
  }
  sqlite3* raw = nullptr;
  // There is no SQLITE_OPEN_CREATE, so preparePrivateFile() must have made the file; SQLite takes
  // an empty one as a new database.
  int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // Owned before the code is looked at: a failed open can still yield a handle, which fail() reads
  // the message from and which must be closed.
  std::unique_ptr<sqlite3, detail::SqliteCloser> db(raw);
  auto fail = [&](int c, const std::string& what) {
    failure.message = what + ": " + describe(db.get(), c);
    failure.busy = isBusy(c);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail(code, "cannot open " + file.string());
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), BUSY_TIMEOUT_MS);

  // Reading the header (journal_mode) is where a file that is no database shows;
  // quick_check finds damaged pages of one that is.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    code = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
      return fail(code, std::string("cannot set up ") + file.string() + " (" + sql + ")");
  }
  {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &check, nullptr);
    detail::SqliteStatement owned(check);
    if (code != SQLITE_OK) return fail(code, "cannot check " + file.string());
    // quick_check answers with a row "ok" or with rows that name the problems, of which the first
    // becomes the message.
    code = sqlite3_step(check);
    const auto* verdict =
        code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    if (code != SQLITE_ROW) return fail(code, "cannot check " + file.string());
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
      failure.message = file.string() + " is damaged: " + (verdict ? verdict : "?");
      return nullptr;
    }
  }
  code = sqlite3_exec(db.get(),
                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return fail(code, "cannot create the table of " + file.string());

  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(db)));
  // The connection has moved into the store, so fail() can no longer be used here.
  if (Status s = store->prepareStatements(); !s) {
    failure.message = file.string() + ": " + s.error();
    return nullptr;
  }
  return store;
}

// The kv table must exist by now, since preparing resolves the names in the SQL.
Status SqliteStore::prepareStatements() {
  struct Wanted {
    detail::SqliteStatement* target;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&select_, "SELECT value FROM kv WHERE key = ?1"},
      {&selectAll_, "SELECT key, value FROM kv ORDER BY key"},
      {&upsert_,
       "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Wanted& w : wanted) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_.get(), w.sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    w.target->reset(statement);
    if (code != SQLITE_OK)
      return Error{std::string("cannot prepare \"") + w.sql + "\": " + describe(db_.get(), code)};
  }
  return {};
}

std::map<std::string, nlohmann::json> SqliteStore::readAll() const {
  std::map<std::string, nlohmann::json> out;
  sqlite3_stmt* statement = selectAll_.get();
  StatementUse use(statement);
  int code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    if (auto value = parseStored(file_, key, statement, 1)) out.emplace(std::move(key), std::move(*value));
  }
  // On an error the rows read so far are still returned, and only the log tells that some may be
  // absent.
  if (code != SQLITE_DONE)
    logError("store ", file_.string(), ": reading failed: ", describe(db_.get(), code));
  return out;
}

std::optional<nlohmann::json> SqliteStore::get(std::string_view key) const {
  sqlite3_stmt* statement = select_.get();
  StatementUse use(statement);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return parseStored(file_, key, statement, 0);
  // SQLITE_DONE here means there is no such key, which is not an error.
  if (code != SQLITE_DONE)
    logError("store ", file_.string(), ": reading \"", key, "\" failed: ", describe(db_.get(), code));
  return std::nullopt;
}

Status SqliteStore::put(std::string_view key, const nlohmann::json& value) {
  return putAll({{std::string(key), value}});
}

// Logs, then ends any open transaction so that the next write can begin. The caller has already
// built its message, so the rollback cannot overwrite the SQLite error in it.
Status SqliteStore::failWrite(const std::string& what) {
  const std::string message = "store " + file_.string() + ": " + what;
  logError(message);
  // The caller's StatementUse resets only after this returns, too late for the rollback.
  sqlite3_reset(upsert_.get());
  sqlite3_reset(commit_.get());
  // Autocommit is on when no transaction is open: encoding failed, BEGIN failed, or SQLite rolled
  // back by itself. ROLLBACK would then be an error.
  if (!sqlite3_get_autocommit(db_.get())) {
    StatementUse use(rollback_.get());
    sqlite3_step(rollback_.get());
  }
  return Error{message};
}

Status SqliteStore::putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) {
  // Encode everything first: a value that cannot be written stops the whole write
  // before anything reaches the file.
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const auto& [key, value] : values) {
    if (value.is_discarded()) return failWrite("the value of \"" + key + "\" is not a value");
    // Written by recursion, and it could not be read back.
    if (BoundedJson::deeperThan(value))
      return failWrite("the value of \"" + key + "\" nests deeper than " +
                       std::to_string(BoundedJson::MAX_DEPTH) + " levels");
    try {
      // The strict handler makes dump throw on text that is not valid UTF-8.
      texts.push_back(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
    } catch (const nlohmann::json::exception& e) {
      return failWrite("the value of \"" + key + "\" cannot be written: " + e.what());
    }
  }
  {
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // halfway through the rows.
    StatementUse use(begin_.get());
    if (const int code = sqlite3_step(begin_.get()); code != SQLITE_DONE) {
      return failWrite("cannot begin a write: " + describe(db_.get(), code));
    }
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string& key = values[i].first;
    // A key given twice ends with its later value. The bound bytes lie in values and texts, which
    // both outlast the step.
    StatementUse use(upsert_.get());
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_.get(), 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
    if (const int code = sqlite3_step(upsert_.get()); code != SQLITE_DONE) {
      return failWrite("cannot write \"" + key + "\": " + describe(db_.get(), code));
    }
  }
  StatementUse use(commit_.get());
  // Nothing of the batch is kept until this succeeds. A failed commit can leave the transaction
  // open, and failWrite() then rolls it back.
  if (const int code = sqlite3_step(commit_.get()); code != SQLITE_DONE) {
    return failWrite("cannot commit: " + describe(db_.get(), code));
  }
  return {};
}

}  // namespace platform
