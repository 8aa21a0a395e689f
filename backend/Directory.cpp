#include "Directory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace backend {

namespace {

constexpr double EARTH_RADIUS_MILES = 3963;
constexpr double TO_RAD = std::numbers::pi / 180;
// Half the way round: every point of the Earth lies within it.
constexpr double WHOLE_EARTH_MILES = EARTH_RADIUS_MILES * std::numbers::pi;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Resets a statement when a use of it ends, however it ends.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  sqlite3_stmt* s_;
};

std::string text(sqlite3_stmt* s, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

std::string outwardCode(std::string_view postcode) {
  std::string code;
  for (char c : postcode) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // An inward code is a digit and two letters.
  const auto inward = [](std::string_view s) {
    return std::isdigit(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1])) &&
           std::isalpha(static_cast<unsigned char>(s[2]));
  };
  if (code.size() >= 5 && inward(std::string_view(code).substr(code.size() - 3)))
    code.resize(code.size() - 3);
  return code;
}

struct Box {
  double minLat, maxLat, minLng, maxLng;
};

// The smallest box of latitudes and longitudes that holds every point within miles of
// the centre; the whole band of longitudes when the circle reaches a pole or crosses
// the 180th meridian.
Box boxAround(double lat, double lng, double miles) {
  const double angle = miles / EARTH_RADIUS_MILES;  // radians of arc
  const double dLat = angle / TO_RAD * (1 + 1e-9) + 1e-9;
  Box box{lat - dLat, lat + dLat, -180, 180};
  if (box.maxLat >= 90 || box.minLat <= -90 || angle >= std::numbers::pi / 2) {
    box.minLat = std::max(box.minLat, -90.0);
    box.maxLat = std::min(box.maxLat, 90.0);
    return box;
  }
  const double s = std::sin(angle) / std::cos(lat * TO_RAD);
  if (s >= 1) return box;
  const double dLng = std::asin(s) / TO_RAD * (1 + 1e-9) + 1e-9;
  if (lng - dLng < -180 || lng + dLng > 180) return box;
  box.minLng = lng - dLng;
  box.maxLng = lng + dLng;
  return box;
}

std::string columnList() {
  std::string list = "id, kestwell, quillmere, latitude, longitude";
  for (const auto& field : DirectoryEntry::TEXT_FIELDS) list += ", " + std::string(field.first);
  return list;
}

}  // namespace

struct Directory::Connection {
  Db db;
  Stmt begin, end, candidates, boxCount, specialtyCount, offering, entry, specialties, district;
};

namespace {

// One read transaction around all the statements of a search: otherwise each statement
// takes and drops the file's lock and checks the file again, which costs more than the
// search itself.
class Reading {
 public:
  explicit Reading(sqlite3_stmt* begin, sqlite3_stmt* end) : end_(end) {
    ok_ = sqlite3_step(begin) == SQLITE_DONE;
    sqlite3_reset(begin);
  }
  ~Reading() {
    if (!ok_) return;
    sqlite3_step(end_);
    sqlite3_reset(end_);
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

 private:
  sqlite3_stmt* end_;
  bool ok_ = false;
};

}  // namespace

// A connection borrowed from the pool, given back when the lease ends.
class Directory::Lease {
 public:
  Lease(const Directory& owner, std::unique_ptr<Connection> c) : owner_(&owner), c_(std::move(c)) {}
  Lease(Lease&& other) noexcept : owner_(other.owner_), c_(std::move(other.c_)) {}
  Lease& operator=(Lease&&) = delete;
  ~Lease() {
    if (!c_) return;
    const std::lock_guard lock(owner_->mutex_);
    owner_->idle_.push_back(std::move(c_));
  }
  Connection& operator*() const { return *c_; }
  Connection* operator->() const { return c_.get(); }

 private:
  const Directory* owner_;
  std::unique_ptr<Connection> c_;
};

Directory::Directory(std::string path, std::span<const unsigned char> image)
    : path_(std::move(path)), image_(image) {}

Directory::~Directory() = default;

platform::Result<std::shared_ptr<Directory>> Directory::openFile(const std::string& path) {
  return open(std::shared_ptr<Directory>(new Directory(path, {})));
}

platform::Result<std::shared_ptr<Directory>> Directory::openImage(std::span<const unsigned char> image) {
  return open(std::shared_ptr<Directory>(new Directory({}, image)));
}

platform::Result<std::shared_ptr<Directory>> Directory::open(std::shared_ptr<Directory> directory) {
  // The first connection proves the database is a directory, and stays in the pool.
  auto first = directory->connect();
  if (!first) return platform::Error{first.error()};
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(first.value()->db.get(), "SELECT count(*) FROM practitioners", -1, &raw, nullptr) !=
      SQLITE_OK)
    return platform::Error{sqlite3_errmsg(first.value()->db.get())};
  const Stmt count(raw);
  if (sqlite3_step(raw) == SQLITE_ROW)
    directory->size_ = static_cast<std::size_t>(sqlite3_column_int64(raw, 0));
  directory->idle_.push_back(std::move(first).value());
  return directory;
}

platform::Result<std::unique_ptr<Directory::Connection>> Directory::connect() const {
  auto c = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  const std::string name = image_.empty() ? path_ : ":memory:";
  // Each connection is used by one search at a time, so SQLite's own locking is not needed.
  const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  c->db.reset(raw);
  if (opened != SQLITE_OK)
    return platform::Error{"cannot open " + name + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory")};
  if (!image_.empty()) {
    // Read-only: SQLite never writes to the image, which lies in the program's constant data.
    auto* bytes = const_cast<unsigned char*>(image_.data());
    const auto size = static_cast<sqlite3_int64>(image_.size());
    if (sqlite3_deserialize(raw, "main", bytes, size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      return platform::Error{std::string("cannot read the built-in directory: ") + sqlite3_errmsg(raw)};
  }
  const auto prepare = [&](Stmt& into, const std::string& sql) -> platform::Status {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      return platform::Error{"not a directory database (" + name + "): " + sqlite3_errmsg(raw)};
    into.reset(s);
    return {};
  };
  // Pages are read straight from the mapped file rather than copied in by a call each.
  if (image_.empty()) sqlite3_exec(raw, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
  if (auto s = prepare(c->begin, "BEGIN"); !s) return platform::Error{s.error()};
  if (auto s = prepare(c->end, "COMMIT"); !s) return platform::Error{s.error()};
  // The index narrows the search to a box; the filters and the distance are exact.
  if (auto s = prepare(c->candidates,
                       "SELECT p.id, p.latitude, p.longitude FROM practitioner_positions AS r "
                       "CROSS JOIN practitioners AS p ON p.id = r.id "
                       "WHERE r.min_lat <= ?2 AND r.max_lat >= ?1 AND r.min_lng <= ?4 AND r.max_lng >= ?3 "
                       "AND (?5 = 0 OR p.kestwell = 1) AND (?6 = 0 OR p.quillmere = 1) "
                       "AND (?7 = 0 OR EXISTS (SELECT 1 FROM practitioner_specialties AS s "
                       "WHERE s.specialty = ?7 AND s.practitioner = p.id))");
      !s)
    return platform::Error{s.error()};
  if (auto s = prepare(c->boxCount,
                       "SELECT count(*) FROM (SELECT 1 FROM practitioner_positions "
                       "WHERE min_lat <= ?2 AND max_lat >= ?1 AND min_lng <= ?4 AND max_lng >= ?3 LIMIT ?5)");
      !s)
    return platform::Error{s.error()};
  if (auto s = prepare(
          c->specialtyCount,
          "SELECT count(*) FROM (SELECT 1 FROM practitioner_specialties WHERE specialty = ?1 LIMIT ?2)");
      !s)
    return platform::Error{s.error()};
  if (auto s =
          prepare(c->offering,
                  "SELECT p.id, p.latitude, p.longitude FROM practitioner_specialties AS s "
                  "CROSS JOIN practitioners AS p ON p.id = s.practitioner "
                  "WHERE s.specialty = ?7 AND (?5 = 0 OR p.kestwell = 1) AND (?6 = 0 OR p.quillmere = 1)");
      !s)
    return platform::Error{s.error()};
  if (auto s = prepare(c->entry, "SELECT " + columnList() + " FROM practitioners WHERE id = ?1"); !s)
    return platform::Error{s.error()};
  if (auto s =
          prepare(c->specialties,
                  "SELECT specialty FROM practitioner_specialties WHERE practitioner = ?1 ORDER BY position");
      !s)
    return platform::Error{s.error()};
  if (auto s = prepare(c->district, "SELECT latitude, longitude FROM districts WHERE code = ?1"); !s)
    return platform::Error{s.error()};
  return c;
}

platform::Result<Directory::Lease> Directory::borrow() const {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  auto c = connect();
  if (!c) return platform::Error{c.error()};
  return Lease(*this, std::move(c).value());
}

platform::Result<std::optional<District>> Directory::districtOf(std::string_view postcode) const {
  auto lease = borrow();
  if (!lease) return platform::Error{lease.error()};
  const Reading reading(lease.value()->begin.get(), lease.value()->end.get());
  sqlite3_stmt* s = lease.value()->district.get();
  const Use use(s);
  District d;
  d.code = outwardCode(postcode);
  sqlite3_bind_text(s, 1, d.code.data(), static_cast<int>(d.code.size()), SQLITE_STATIC);
  const int step = sqlite3_step(s);
  if (step == SQLITE_DONE) return std::optional<District>();
  if (step != SQLITE_ROW)
    return platform::Error{std::string("district lookup: ") + sqlite3_errmsg(lease.value()->db.get())};
  d.lat = sqlite3_column_double(s, 0);
  d.lng = sqlite3_column_double(s, 1);
  return std::optional<District>(std::move(d));
}

platform::Result<DirectoryResult> Directory::search(const DirectoryQuery& query, std::size_t limit) const {
  auto lease = borrow();
  if (!lease) return platform::Error{lease.error()};
  Connection& c = *lease.value();
  const Reading reading(c.begin.get(), c.end.get());
  const auto failed = [&](const char* what) {
    return platform::Error{std::string(what) + ": " + sqlite3_errmsg(c.db.get())};
  };

  struct Near {
    int id;
    double miles;
  };
  std::vector<Near> near;
  const double range = std::min(query.rangeMiles, WHOLE_EARTH_MILES);
  // Rows one round of the search may read before its box is made smaller: enough for a
  // reply several times over, few enough that no request costs much more than another.
  const std::size_t cap = std::max<std::size_t>(1024, 16 * (limit + 1));
  const auto bindFilters = [&](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 5, query.membership == "kestwell");
    sqlite3_bind_int(s, 6, query.membership == "quillmere");
    sqlite3_bind_int(s, 7, query.specialty);
  };
  const auto keep = [&](sqlite3_stmt* s, double within) {
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
      const double miles =
          milesBetween(query.lat, query.lng, sqlite3_column_double(s, 1), sqlite3_column_double(s, 2));
      if (miles <= within) near.push_back({sqlite3_column_int(s, 0), miles});
    }
    return step == SQLITE_DONE;
  };

  // A specialty few offer is searched through its own index: all of them at once.
  bool rare = false;
  if (query.specialty != 0) {
    sqlite3_stmt* s = c.specialtyCount.get();
    const Use use(s);
    sqlite3_bind_int(s, 1, query.specialty);
    sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(cap) + 1);
    if (sqlite3_step(s) != SQLITE_ROW) return failed("specialty");
    rare = static_cast<std::size_t>(sqlite3_column_int64(s, 0)) <= cap;
  }
  if (rare) {
    sqlite3_stmt* s = c.offering.get();
    const Use use(s);
    bindFilters(s);
    if (!keep(s, range)) return failed("search");
  } else {
    // Widen a box around the position until it holds more than the limit within its
    // inscribed circle or covers the range: what lies beyond that circle is farther than
    // everything kept, so a dense area is answered from a few hundred rows. A box that
    // would take in far more rows than that (a search from far away reaching a dense
    // area) is first narrowed between the last circle and it.
    const auto rowsIn = [&](double radius) -> std::optional<std::size_t> {
      const Box box = boxAround(query.lat, query.lng, radius);
      sqlite3_stmt* s = c.boxCount.get();
      const Use use(s);
      sqlite3_bind_double(s, 1, box.minLat);
      sqlite3_bind_double(s, 2, box.maxLat);
      sqlite3_bind_double(s, 3, box.minLng);
      sqlite3_bind_double(s, 4, box.maxLng);
      sqlite3_bind_int64(s, 5, static_cast<sqlite3_int64>(cap));
      if (sqlite3_step(s) != SQLITE_ROW) return std::nullopt;
      return static_cast<std::size_t>(sqlite3_column_int64(s, 0));
    };
    double below = 0;  // a radius whose circle was searched and held too few
    double radius = std::min(range, 1.0);
    while (true) {
      for (double tried = radius; tried - below > 0.01 * tried;) {
        const auto rows = rowsIn(tried);
        if (!rows) return failed("search");
        if (*rows < cap) {
          radius = tried;
          break;
        }
        tried = (below + tried) / 2;
      }
      near.clear();
      const Box box = boxAround(query.lat, query.lng, radius);
      sqlite3_stmt* s = c.candidates.get();
      const Use use(s);
      sqlite3_bind_double(s, 1, box.minLat);
      sqlite3_bind_double(s, 2, box.maxLat);
      sqlite3_bind_double(s, 3, box.minLng);
      sqlite3_bind_double(s, 4, box.maxLng);
      bindFilters(s);
      if (!keep(s, radius)) return failed("search");
      if (near.size() > limit || radius >= range) break;
      below = radius;
      // Grow by the area the count so far suggests, at least doubling the radius.
      const double factor =
          near.empty() ? 4.0
                       : std::sqrt(1.5 * static_cast<double>(limit + 1) / static_cast<double>(near.size()));
      radius = std::min(range, radius * std::clamp(factor, 2.0, 8.0));
    }
  }
  std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
    return a.miles != b.miles ? a.miles < b.miles : a.id < b.id;
  });

  DirectoryResult result;
  result.more = near.size() > limit;
  if (result.more) near.resize(limit);
  result.hits.reserve(near.size());
  for (const Near& n : near) {
    DirectoryHit hit;
    hit.miles = n.miles;
    DirectoryEntry& e = hit.entry;
    {
      sqlite3_stmt* s = c.entry.get();
      const Use use(s);
      sqlite3_bind_int(s, 1, n.id);
      if (sqlite3_step(s) != SQLITE_ROW) return failed("practitioner");
      e.id = sqlite3_column_int(s, 0);
      e.kestwell = sqlite3_column_int(s, 1) == 1;
      e.quillmere = sqlite3_column_int(s, 2) == 1;
      e.lat = sqlite3_column_double(s, 3);
      e.lng = sqlite3_column_double(s, 4);
      int column = 5;
      for (const auto& field : DirectoryEntry::TEXT_FIELDS) e.*field.second = text(s, column++);
    }
    {
      sqlite3_stmt* s = c.specialties.get();
      const Use use(s);
      sqlite3_bind_int(s, 1, n.id);
      int step;
      while ((step = sqlite3_step(s)) == SQLITE_ROW) e.specialties.push_back(sqlite3_column_int(s, 0));
      if (step != SQLITE_DONE) return failed("specialties");
    }
    result.hits.push_back(std::move(hit));
  }
  return result;
}

double Directory::milesBetween(double lat1, double lng1, double lat2, double lng2) {
  const double dLat = (lat2 - lat1) * TO_RAD;
  const double dLng = (lng2 - lng1) * TO_RAD;
  const double a = std::pow(std::sin(dLat / 2), 2) +
                   std::pow(std::sin(dLng / 2), 2) * std::cos(lat1 * TO_RAD) * std::cos(lat2 * TO_RAD);
  return EARTH_RADIUS_MILES * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

}  // namespace backend
