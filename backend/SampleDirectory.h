#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// A postcode district of the table: its outward code and the centre of its area.
struct District {
  std::string_view code;
  std::string_view town;
  double lat = 0;
  double lng = 0;
};

// One practitioner of the sample directory. Everyone in it is made up: the names, the
// streets, the e-mail addresses (example domains) and the telephone numbers, which lie
// in the ranges set aside for drama.
struct SampleEntry {
  int id = 0;
  std::string title, firstname, surname, honours, description;
  std::string addr1, addr2, addr3, city, county, postcode;
  std::string telephone, mobile, fax, email, website;
  std::vector<int> specialties;
  bool kestwell = false;
  bool quillmere = false;
  double lat = 0;
  double lng = 0;
};

// A search of the directory: around a position, within a range in miles, optionally
// narrowed to one network ("kestwell" or "quillmere") and one specialty id.
struct DirectoryQuery {
  double lat = 0;
  double lng = 0;
  double rangeMiles = 20;
  std::string membership;  // empty: any
  int specialty = 0;       // 0: any
};

struct DirectoryHit {
  const SampleEntry* entry = nullptr;
  double miles = 0;
};

// The fictional practitioners around a table of UK postcode-district centres.
class SampleDirectory {
 public:
  SampleDirectory();

  const std::vector<SampleEntry>& entries() const { return entries_; }
  static const std::vector<District>& districts();

  // The district of a postcode as a person types it: case and blanks do not matter,
  // and a full postcode ("SE1 5DQ") is known by its outward part ("SE1").
  static std::optional<District> districtOf(std::string_view postcode);

  // Nearest first.
  std::vector<DirectoryHit> search(const DirectoryQuery& query) const;

  static double milesBetween(double lat1, double lng1, double lat2, double lng2);

 private:
  std::vector<SampleEntry> entries_;
};

}  // namespace backend
