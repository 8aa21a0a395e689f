#include "platform/desktop/SqliteSalvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/BoundedJson.h"

namespace platform {

namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr std::size_t HEADER_BYTES = 100;

// A private copy: the damaged file stays as it is, byte for byte.
bool copyPrivately(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::remove(to, ec);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

class Reader {
 public:
  Reader(Db db, std::vector<std::string> knownKeys) : db_(std::move(db)), known_(std::move(knownKeys)) {}

  // Whether the file reads as a store at all.
  bool readsAsStore() {
    Statement s = prepare("SELECT count(*) FROM sqlite_schema WHERE name = 'kv'");
    return s && sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_int(s.get(), 0) == 1;
  }

  SqliteSalvage::Outcome collect() {
    for (const std::string& key : known_) {
      lookUp(key, "SELECT key, value FROM kv WHERE key = ?1");
      lookUp(key, "SELECT key, value FROM kv NOT INDEXED WHERE key = ?1");
    }
    for (const char* walk :
         {"SELECT key, value FROM kv NOT INDEXED ORDER BY rowid",
          "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid DESC",
          "SELECT key, value FROM kv INDEXED BY sqlite_autoindex_kv_1 ORDER BY key",
          "SELECT key, value FROM kv INDEXED BY sqlite_autoindex_kv_1 ORDER BY key DESC"}) {
      Statement s = prepare(walk);
      if (s) steps(s.get());
    }
    SqliteSalvage::Outcome out;
    out.values = std::move(values_);
    for (const std::string& key : suspect_) {
      if (!out.values.count(key)) out.lost.insert(key);
    }
    return out;
  }

 private:
  Statement prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
      sqlite3_finalize(raw);
      return nullptr;
    }
    return Statement(raw);
  }

  void lookUp(const std::string& key, const char* sql) {
    if (values_.count(key)) return;
    Statement s = prepare(sql);
    if (!s) {
      suspect_.insert(key);
      return;
    }
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A lookup that ends cleanly without a row means the key was never stored; one that
    // ends on the damage leaves it in doubt.
    if (!steps(s.get())) suspect_.insert(key);
  }

  // Takes every row until the statement ends; false when it ended on an error.
  bool steps(sqlite3_stmt* s) {
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (!keyText) continue;
      std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
      if (values_.count(key)) continue;
      suspect_.insert(key);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      if (!text) continue;
      auto value =
          BoundedJson::parse(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1))));
      if (value) values_.emplace(std::move(key), std::move(value).value());
    }
    return code == SQLITE_DONE;
  }

  Db db_;
  std::vector<std::string> known_;
  std::map<std::string, nlohmann::json> values_;
  std::set<std::string> suspect_;
};

Db openCopy(const std::filesystem::path& copy) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) return nullptr;
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

void put16(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
  header[at] = static_cast<unsigned char>(value >> 8);
  header[at + 1] = static_cast<unsigned char>(value);
}

void put32(std::array<unsigned char, HEADER_BYTES>& header, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    header[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// A plain header of a rollback-journal database of that page size, whose page count
// SQLite takes from the file's size.
bool writeHeader(const std::filesystem::path& copy, std::uint32_t pageSize) {
  std::array<unsigned char, HEADER_BYTES> header{};
  std::memcpy(header.data(), MAGIC, sizeof MAGIC);
  put16(header, 16, pageSize == 65536 ? 1 : pageSize);
  header[18] = 1;   // write version: rollback journal
  header[19] = 1;   // read version
  header[21] = 64;  // payload fractions, fixed by the format
  header[22] = 32;
  header[23] = 32;
  put32(header, 24, 1);  // change counter
  put32(header, 40, 1);  // schema cookie
  put32(header, 44, 4);  // schema format
  put32(header, 56, 1);  // UTF-8
  put32(header, 92, 0);  // differs from the change counter: the page count is not trusted
  put32(header, 96, 3040001);
  std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) return false;
  file.seekp(0);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
  return static_cast<bool>(file);
}

}  // namespace

SqliteSalvage::Outcome SqliteSalvage::read(const std::filesystem::path& damaged,
                                           const std::vector<std::string>& knownKeys) {
  Outcome out;
  const std::filesystem::path copy = damaged.string() + ".salvage";
  const std::filesystem::path copyLog = copy.string() + "-wal";
  struct Cleanup {
    std::filesystem::path copy;
    ~Cleanup() {
      std::error_code ec;
      for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(copy.string() + suffix, ec);
    }
  } cleanup{copy};
  if (!copyPrivately(damaged, copy)) {
    out.failure = "the damaged file cannot be copied";
    return out;
  }
  std::error_code ec;
  const std::filesystem::path log = damaged.string() + "-wal";
  if (std::filesystem::exists(log, ec) && !copyPrivately(log, copyLog)) {
    out.failure = "the damaged file's log cannot be copied";
    return out;
  }
  if (Db db = openCopy(copy)) {
    Reader reader(std::move(db), knownKeys);
    if (reader.readsAsStore()) return reader.collect();
  }
  // The header is gone, or the file was cut short of it: try the header afresh for each
  // page size, the default first, with a cut last page filled out.
  std::filesystem::remove(copyLog, ec);
  for (std::uint32_t pageSize : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
    const auto size = std::filesystem::file_size(copy, ec);
    if (ec || size < pageSize) continue;
    if (size % pageSize != 0) std::filesystem::resize_file(copy, (size / pageSize + 1) * pageSize, ec);
    if (ec || !writeHeader(copy, pageSize)) break;
    Db db = openCopy(copy);
    if (!db) continue;
    Reader reader(std::move(db), knownKeys);
    if (reader.readsAsStore()) return reader.collect();
  }
  out.failure = "nothing in the file reads as a store";
  for (const std::string& key : knownKeys) out.lost.insert(key);
  return out;
}

}  // namespace platform
