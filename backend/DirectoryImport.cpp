/*
 * Turns two CSV texts into one SQLite file, checking values before they are bound and stopping at
 * the first fault. Table hands out fields by column name, the helpers turn them into numbers or
 * into errors that carry the line, and build feeds the results to prepared statements. The inserts
 * share one transaction, opened at the end of SCHEMA and closed by the COMMIT after the last row,
 * so schema, rows, commit, close and rename must stay in that order. A return before the rename
 * removes the temporary file and leaves the target as it was.
 */
#include "DirectoryImport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "CsvReader.h"
#include "Directory.h"
#include "Utf8.h"

namespace backend {

namespace {

// sqlite3_close_v2 accepts a connection that still has prepared statements and frees it once the
// last one is finalized. build depends on this, because its statements outlive db.reset().
struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

using platform::Error;

// The field must be consumed to its last character: "51.5" gives 51.5, while "51.5N", " 51.5" and
// an empty field give nothing. from_chars also reads "inf" and "nan", which the isfinite test
// turns away.
std::optional<double> number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Accepts 1 up to the largest int; an overflow sets ec, and "0", "-3" and "+3" are refused.
// Leading zeros pass, so "007" and "7" are the same id.
std::optional<int> positiveInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || value <= 0) return std::nullopt;
  return value;
}

// A table read from CSV: the header's columns by name, then one row at a time.
class Table {
 public:
  Table(std::string_view name, std::string_view text) : name_(name), reader_(text) {}

  // Must succeed before nextRow, which compares each row with the width kept here. Refusing
  // unknown names means a misspelt optional column is reported instead of quietly reading as
  // empty.
  platform::Status readHeader(const std::set<std::string_view>& known,
                              const std::set<std::string_view>& required) {
    auto first = reader_.next();
    if (!first) return fault(first.error());
    if (!first.value()) return Error{std::string(name_) + ": no header row"};
    for (std::size_t i = 0; i < first.value()->fields.size(); ++i) {
      const std::string& column = first.value()->fields[i];
      if (!known.contains(column)) return Error{std::string(name_) + ": unknown column \"" + column + "\""};
      if (!columns_.emplace(column, i).second)
        return Error{std::string(name_) + ": column \"" + column + "\" appears twice"};
    }
    for (std::string_view column : required) {
      if (!columns_.contains(std::string(column)))
        return Error{std::string(name_) + ": column \"" + std::string(column) + "\" is missing"};
    }
    width_ = first.value()->fields.size();
    return {};
  }

  // False at the end.
  platform::Result<bool> nextRow() {
    auto row = reader_.next();
    if (!row) return fault(row.error());
    if (!row.value()) return false;
    row_ = std::move(*row.value());
    // Equal width guarantees that the indexes in columns_ lie within the row, which operator[]
    // relies on without a check of its own.
    if (row_.fields.size() != width_)
      return at("has " + std::to_string(row_.fields.size()) + " fields, the header " +
                std::to_string(width_));
    return true;
  }

  // A column the header lacks reads as an empty string, which is how optional columns get their
  // default. The reference points into row_, so it holds only until the next call of nextRow.
  const std::string& operator[](std::string_view column) const {
    static const std::string none;
    const auto found = columns_.find(std::string(column));
    return found == columns_.end() ? none : row_.fields[found->second];
  }

  Error at(const std::string& what) const {
    return Error{std::string(name_) + " line " + std::to_string(row_.line) + ": " + what};
  }

 private:
  // For errors from the reader itself: row_ was not replaced by the failed read, so the line that
  // at() adds would be the wrong one.
  Error fault(const std::string& what) const { return Error{std::string(name_) + " " + what}; }

  std::string_view name_;
  CsvReader reader_;
  std::map<std::string, std::size_t> columns_;
  std::size_t width_ = 0;
  CsvReader::Row row_;
};

// The limit counts bytes, not characters, so accented text reaches it sooner. Tabs and carriage
// returns are refused even where lineBreaks allows "\n".
platform::Status checkText(const Table& t, std::string_view column, std::size_t maxBytes, bool lineBreaks) {
  const std::string& value = t[column];
  if (!isUtf8(value)) return t.at(std::string(column) + " is not UTF-8 text");
  if (value.size() > maxBytes)
    return t.at(std::string(column) + " is longer than " + std::to_string(maxBytes) + " bytes");
  // Read as unsigned so that the bytes of multi-byte UTF-8 characters, 0x80 and up, do not turn
  // negative and count as control characters.
  for (unsigned char c : value) {
    if ((c < 0x20 && !(lineBreaks && c == '\n')) || c == 0x7F)
      return t.at(std::string(column) + " holds a control character");
  }
  return {};
}

platform::Result<std::pair<double, double>> position(const Table& t) {
  const auto lat = number(t["latitude"]);
  const auto lng = number(t["longitude"]);
  if (!lat || *lat < -90 || *lat > 90)
    return t.at("latitude \"" + t["latitude"] + "\" is not from -90 to 90");
  if (!lng || *lng < -180 || *lng > 180)
    return t.at("longitude \"" + t["longitude"] + "\" is not from -180 to 180");
  return std::pair{*lat, *lng};
}

// page_size comes first because it must be set before the first table is written. The
// practitioners columns follow the bind order in build: five fixed ones, then the texts in the
// order of TEXT_FIELDS, so a change to one needs the same change to the other. The R*Tree keeps
// its coordinates as 32-bit floats, while practitioners holds the full doubles.
const char* const SCHEMA =
    "PRAGMA page_size = 4096;"
    "CREATE TABLE practitioners (id INTEGER PRIMARY KEY, kestwell INTEGER NOT NULL, quillmere INTEGER NOT "
    "NULL,"
    " latitude REAL NOT NULL, longitude REAL NOT NULL, title TEXT NOT NULL, honours TEXT NOT NULL,"
    " firstname TEXT NOT NULL, surname TEXT NOT NULL, description TEXT NOT NULL, telephone TEXT NOT NULL,"
    " mobile TEXT NOT NULL, email TEXT NOT NULL, website TEXT NOT NULL, location TEXT NOT NULL,"
    " postcode TEXT NOT NULL, addr1 TEXT NOT NULL, addr2 TEXT NOT NULL, addr3 TEXT NOT NULL, city TEXT NOT "
    "NULL,"
    " country TEXT NOT NULL, county TEXT NOT NULL, fax TEXT NOT NULL);"
    "CREATE TABLE practitioner_specialties (practitioner INTEGER NOT NULL REFERENCES practitioners (id),"
    " position INTEGER NOT NULL, specialty INTEGER NOT NULL, PRIMARY KEY (practitioner, position)) WITHOUT "
    "ROWID;"
    "CREATE INDEX practitioner_specialties_by_specialty ON practitioner_specialties (specialty, "
    "practitioner);"
    "CREATE VIRTUAL TABLE practitioner_positions USING rtree (id, min_lat, max_lat, min_lng, max_lng);"
    "CREATE TABLE districts (code TEXT PRIMARY KEY, town TEXT NOT NULL, latitude REAL NOT NULL,"
    " longitude REAL NOT NULL) WITHOUT ROWID;"
    "BEGIN;";

}  // namespace

platform::Status DirectoryImport::build(std::string_view practitionersCsv, std::string_view districtsCsv,
                                        const std::string& outPath) {
  // Written beside the target and moved over it whole, so a reader never sees half a file.
  const std::string temp = outPath + ".part" + std::to_string(::getpid());
  // Clears a leftover of the same name, in which CREATE TABLE would fail on tables that already
  // exist.
  std::remove(temp.c_str());
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, DbClose> db(raw);
  // Covers the early returns below: unless keep is set, the temporary file goes when build ends.
  // It refers to temp, which is declared earlier and so outlives it.
  struct Cleanup {
    const std::string& path;
    bool keep = false;
    ~Cleanup() {
      if (!keep) std::remove(path.c_str());
    }
  } cleanup{temp};
  // sqlite3_open_v2 leaves a null handle only when it cannot allocate one, hence the fixed text.
  // The message is read from the open connection, so this must not be called after db.reset().
  const auto sqlFault = [&](const std::string& what) {
    return Error{what + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory")};
  };
  if (opened != SQLITE_OK) return sqlFault("cannot create " + temp);
  if (sqlite3_exec(raw, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlFault("schema");
  // A failed prepare leaves the pointer null; the four results are tested together before the
  // first use.
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
    return Stmt(s);
  };
  // Five placeholders for id, the two flags and the position, plus one per text field: 5 + 18 =
  // 23, the number of columns in practitioners.
  std::string insertSql = "INSERT INTO practitioners VALUES (?, ?, ?, ?, ?";
  for (std::size_t i = 0; i < DirectoryEntry::TEXT_FIELDS.size(); ++i) insertSql += ", ?";
  insertSql += ")";
  Stmt practitioner = prepare(insertSql.c_str());
  Stmt specialty = prepare("INSERT INTO practitioner_specialties VALUES (?, ?, ?)");
  Stmt box = prepare("INSERT INTO practitioner_positions VALUES (?, ?, ?, ?, ?)");
  Stmt district = prepare("INSERT INTO districts VALUES (?, ?, ?, ?)");
  if (!practitioner || !specialty || !box || !district) return sqlFault("statements");
  // The reset makes the statement ready for the next row's bindings, so it has to follow each
  // step, failed ones included.
  const auto run = [&](sqlite3_stmt* s) {
    const int step = sqlite3_step(s);
    sqlite3_reset(s);
    return step == SQLITE_DONE;
  };

  {
    Table t("practitioners", practitionersCsv);
    std::set<std::string_view> known = {"id",        "specialities", "latitude",
                                        "longitude", "kestwell",     "quillmere"};
    for (const auto& field : DirectoryEntry::TEXT_FIELDS) known.insert(field.first);
    if (auto header = t.readHeader(known, {"id", "latitude", "longitude"}); !header) return header;
    std::set<int> ids;
    while (true) {
      auto more = t.nextRow();
      if (!more) return Error{more.error()};
      if (!more.value()) break;
      const auto id = positiveInt(t["id"]);
      if (!id) return t.at("id \"" + t["id"] + "\" is not a whole number above 0");
      // Caught here rather than by the primary key, so that the message can name the CSV line.
      if (!ids.insert(*id).second) return t.at("id " + t["id"] + " is used twice");
      auto where = position(t);
      if (!where) return Error{where.error()};
      const auto [lat, lng] = where.value();
      int flags[2] = {0, 0};
      for (int i = 0; i < 2; ++i) {
        const char* column = i == 0 ? "kestwell" : "quillmere";
        const std::string& v = t[column];
        if (v != "" && v != "0" && v != "1")
          return t.at(std::string(column) + " \"" + v + "\" is not 1, 0 or empty");
        flags[i] = v == "1";
      }
      sqlite3_stmt* p = practitioner.get();
      sqlite3_bind_int(p, 1, *id);
      sqlite3_bind_int(p, 2, flags[0]);
      sqlite3_bind_int(p, 3, flags[1]);
      sqlite3_bind_double(p, 4, lat);
      sqlite3_bind_double(p, 5, lng);
      // Parameters 1 to 5 are bound above; the texts take 6 to 23 in TEXT_FIELDS order.
      int column = 6;
      for (const auto& field : DirectoryEntry::TEXT_FIELDS) {
        const bool description = field.first == "description";
        if (auto ok =
                checkText(t, field.first, description ? MAX_DESCRIPTION_BYTES : MAX_TEXT_BYTES, description);
            !ok)
          return ok;
        const std::string& v = t[field.first];
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // row's storage.
        sqlite3_bind_text(p, column++, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      }
      if (!run(p)) return sqlFault("practitioner " + t["id"]);

      const std::string& list = t["specialities"];
      if (list.size() > MAX_TEXT_BYTES) return t.at("specialities is longer than 200 bytes");
      int order = 0;
      std::set<int> seen;
      // Empty pieces are skipped, so outer commas do no harm: ",5,18," yields "", "5", "18" and
      // "", and stores 5 at position 0 and 18 at position 1. With no comma left, the min makes the
      // piece run to the end, and from = size + 1 then stops the loop.
      for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string piece = list.substr(from, comma - from);
        from = comma + 1;
        if (piece.empty()) continue;
        const auto sid = positiveInt(piece);
        if (!sid) return t.at("speciality \"" + piece + "\" is not a whole number above 0");
        // A repeated id keeps its first place. order grows only on an insert, so "5,18,5,7" gives
        // positions 0, 1 and 2 without a gap.
        if (!seen.insert(*sid).second) continue;
        sqlite3_bind_int(specialty.get(), 1, *id);
        sqlite3_bind_int(specialty.get(), 2, order++);
        sqlite3_bind_int(specialty.get(), 3, *sid);
        if (!run(specialty.get())) return sqlFault("specialities of " + t["id"]);
      }
      // A practitioner is a point, stored as a box whose minimum and maximum coincide. The shared
      // id ties it to the practitioners row.
      sqlite3_bind_int(box.get(), 1, *id);
      sqlite3_bind_double(box.get(), 2, lat);
      sqlite3_bind_double(box.get(), 3, lat);
      sqlite3_bind_double(box.get(), 4, lng);
      sqlite3_bind_double(box.get(), 5, lng);
      if (!run(box.get())) return sqlFault("position of " + t["id"]);
    }
  }
  {
    Table t("districts", districtsCsv);
    if (auto header =
            t.readHeader({"code", "town", "latitude", "longitude"}, {"code", "latitude", "longitude"});
        !header)
      return header;
    while (true) {
      auto more = t.nextRow();
      if (!more) return Error{more.error()};
      if (!more.value()) break;
      const std::string& code = t["code"];
      // Two to four capitals or digits: "SE1" passes, while "se1" and the full "SE1 5DQ" do not.
      // This also rules out control characters and non-ASCII bytes, so code needs no checkText.
      bool valid = code.size() >= 2 && code.size() <= 4;
      for (char c : code) valid = valid && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
      if (!valid) return t.at("code \"" + code + "\" is not an outward code in capitals (\"SE1\")");
      if (auto ok = checkText(t, "town", MAX_TEXT_BYTES, false); !ok) return ok;
      auto where = position(t);
      if (!where) return Error{where.error()};
      const std::string& town = t["town"];
      sqlite3_bind_text(district.get(), 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(district.get(), 2, town.data(), static_cast<int>(town.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(district.get(), 3, where.value().first);
      sqlite3_bind_double(district.get(), 4, where.value().second);
      if (!run(district.get())) return t.at("code " + code + " is listed twice");
    }
  }
  // Without the COMMIT, closing the connection would roll back every row. ANALYZE then stores the
  // statistics SQLite's query planner uses to choose indexes.
  if (sqlite3_exec(raw, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return sqlFault("commit");
  db.reset();
  if (std::rename(temp.c_str(), outPath.c_str()) != 0) return Error{"cannot write " + outPath};
  // Set only after the rename, so a failed one still removes the temporary file.
  cleanup.keep = true;
  return {};
}

}  // namespace backend
