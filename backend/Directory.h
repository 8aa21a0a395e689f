#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

struct sqlite3;

namespace backend {

// A postcode district: its outward code and the centre of its area.
struct District {
  std::string code;
  double lat = 0;
  double lng = 0;
};

// One practitioner, with the texts the search reply carries under the same names.
struct DirectoryEntry {
  int id = 0;
  std::string title, honours, firstname, surname, description;
  std::string telephone, mobile, email, website;
  std::string location, postcode, addr1, addr2, addr3, city, country, county, fax;
  std::vector<int> specialties;  // in the order listed
  bool kestwell = false;
  bool quillmere = false;
  double lat = 0;
  double lng = 0;

  using TextField = std::pair<std::string_view, std::string DirectoryEntry::*>;
  static constexpr std::array<TextField, 18> TEXT_FIELDS = {{{"title", &DirectoryEntry::title},
                                                             {"honours", &DirectoryEntry::honours},
                                                             {"firstname", &DirectoryEntry::firstname},
                                                             {"surname", &DirectoryEntry::surname},
                                                             {"description", &DirectoryEntry::description},
                                                             {"telephone", &DirectoryEntry::telephone},
                                                             {"mobile", &DirectoryEntry::mobile},
                                                             {"email", &DirectoryEntry::email},
                                                             {"website", &DirectoryEntry::website},
                                                             {"location", &DirectoryEntry::location},
                                                             {"postcode", &DirectoryEntry::postcode},
                                                             {"addr1", &DirectoryEntry::addr1},
                                                             {"addr2", &DirectoryEntry::addr2},
                                                             {"addr3", &DirectoryEntry::addr3},
                                                             {"city", &DirectoryEntry::city},
                                                             {"country", &DirectoryEntry::country},
                                                             {"county", &DirectoryEntry::county},
                                                             {"fax", &DirectoryEntry::fax}}};
};

// A search around a position within a range in miles, optionally narrowed to one
// network ("kestwell" or "quillmere") and one specialty id (0: any).
struct DirectoryQuery {
  double lat = 0;
  double lng = 0;
  double rangeMiles = 20;
  std::string membership;
  int specialty = 0;
};

struct DirectoryHit {
  DirectoryEntry entry;
  double miles = 0;
};

struct DirectoryResult {
  std::vector<DirectoryHit> hits;  // nearest first, at most the limit asked for
  bool more = false;               // further practitioners lie within the range
};

// The practitioner directory in a read-only SQLite database (made by DirectoryImport):
// practitioners, their specialties, an R*Tree on their positions and the postcode
// districts. Safe to search from several threads at once: each search borrows a
// connection of its own.
class Directory {
 public:
  static platform::Result<std::shared_ptr<Directory>> openFile(const std::string& path);
  // A database image held in memory for the program's life (the built-in sample).
  static platform::Result<std::shared_ptr<Directory>> openImage(std::span<const unsigned char> image);

  ~Directory();
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // The district of a postcode as a person types it: case and blanks do not matter, and
  // a full postcode ("SE1 5DQ") is known by its outward part ("SE1").
  platform::Result<std::optional<District>> districtOf(std::string_view postcode) const;

  // The nearest practitioners within the range that pass the filters, at most limit.
  platform::Result<DirectoryResult> search(const DirectoryQuery& query, std::size_t limit) const;

  std::size_t size() const { return size_; }

  static double milesBetween(double lat1, double lng1, double lat2, double lng2);

 private:
  struct Connection;
  class Lease;
  Directory(std::string path, std::span<const unsigned char> image);
  static platform::Result<std::shared_ptr<Directory>> open(std::shared_ptr<Directory> directory);
  platform::Result<std::unique_ptr<Connection>> connect() const;
  platform::Result<Lease> borrow() const;

  std::string path_;
  std::span<const unsigned char> image_;
  std::size_t size_ = 0;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace backend
