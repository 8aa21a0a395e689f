// The directory database: built from CSV by the import (every fault named with its line),
// then searched through its spatial index, checked against a search of every record, at
// the 180th meridian and the poles, with its filters and its limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CsvReader.h"
#include "Directory.h"
#include "DirectoryImport.h"
#include "support/TempFolder.h"

namespace {

using backend::Directory;
using backend::DirectoryImport;
using backend::DirectoryQuery;

const std::string DISTRICTS =
    "code,town,latitude,longitude\nSE1,London,51.4985,-0.0895\nM1,Manchester,53.4794,-2.234\n";

// One made-up practitioner, kept in memory so that the expected answers can be worked out without
// the database.
struct Point {
  int id;
  double lat, lng;
  bool kestwell, quillmere;
  std::vector<int> specialties;
};

// A scatter of practitioners around central London, made the same way every run.
std::vector<Point> scatter(int count) {
  std::vector<Point> points;
  unsigned state = 12345;
  // A linear congruential step that relies on unsigned wrap-around, then bits 8 to 23 scaled to 0
  // to 1, both ends included. The first call takes the state from 12345 to 3554416254, whose
  // middle bits are 56342, giving about 0.8597.
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65535.0;
  };
  // Rounded as the CSV writes them, so both sides measure the same positions.
  const auto seven = [](double x) { return std::round(x * 1e7) / 1e7; };
  for (int id = 1; id <= count; ++id) {
    // Braced initialisers run left to right, so the four draws go to latitude, longitude and the
    // two memberships in that order. Latitudes lie within 0.6 degrees of 51.5 and longitudes
    // within 1 degree of -0.1; the first draw, 0.8597, gives a latitude of about 51.93.
    Point p{id,
            seven(51.5 + (next() - 0.5) * 1.2),
            seven(-0.1 + (next() - 0.5) * 2.0),
            next() < 0.5,
            next() < 0.3,
            {}};
    // 1 to 7 and 10 to 12 each offered by a few hundred, 99 by everyone.
    p.specialties = {1 + id % 7, 10 + id % 3, 99};
    points.push_back(p);
  }
  return points;
}

std::string csvOf(const std::vector<Point>& points) {
  std::string csv = "id,latitude,longitude,kestwell,quillmere,specialities,surname\n";
  for (const Point& p : points) {
    // The list has a comma before and after each id, so id 1 with 2, 11 and 99 becomes
    // ",2,11,99,". The row format puts it in quotes, or its commas would split it into more
    // fields.
    std::string ids = ",";
    for (int s : p.specialties) ids += std::to_string(s) + ",";
    char row[200];
    // Seven decimals match the rounding in scatter; fewer would move the stored positions away
    // from those the expected distances are measured from.
    std::snprintf(row, sizeof row, "%d,%.7f,%.7f,%d,%d,\"%s\",Surname %d\n", p.id, p.lat, p.lng, p.kestwell,
                  p.quillmere, ids.c_str(), p.id);
    csv += row;
  }
  return csv;
}

// Gives each test its own folder, with a single database path in it that build and the tests
// share. A second import in the same test therefore targets the file of the first.
struct DirectoryTest : ::testing::Test {
  // Imports the two CSV texts and opens the result. A failure is recorded but does not end the
  // test, and a failed opening returns null, so callers assert on the pointer before using it.
  std::shared_ptr<Directory> build(const std::string& practitioners,
                                   const std::string& districts = DISTRICTS) {
    const auto built = DirectoryImport::build(practitioners, districts, file());
    EXPECT_TRUE(built) << built.error();
    auto opened = Directory::openFile(file());
    EXPECT_TRUE(opened) << opened.error();
    return opened ? opened.value() : nullptr;
  }
  std::string file() const { return (folder.path() / "directory.sqlite").string(); }

  testing_support::TempFolder folder{"vlback-directory"};
};

}  // namespace

// Works out each answer by brute force over the same points and demands the same ids in the same
// order from the indexed search. An index that wrongly drops a candidate near the edge of the
// range shows up as a missing hit.
TEST_F(DirectoryTest, SearchFindsTheNearestAsAScanOfEveryRecordWould) {
  const std::vector<Point> points = scatter(1500);
  const auto directory = build(csvOf(points));
  ASSERT_TRUE(directory);
  EXPECT_EQ(directory->size(), points.size());
  const struct {
    DirectoryQuery query;
    std::size_t limit;
  } cases[] = {
      {{51.5, -0.1, 20, "", 0}, 50},           // dense: the limit cuts it
      {{51.5, -0.1, 2, "", 0}, 500},           // the range cuts it
      {{51.5, -0.1, 100, "kestwell", 3}, 40},  // both filters
      {{51.5, -0.1, 100, "quillmere", 0}, 1000},
      {{52.4, 1.9, 60, "", 0}, 10},          // off the edge of the scatter
      {{51.5, -0.1, 0.01, "", 0}, 10},       // nothing that near
      {{51.5, -0.1, 12'500, "", 11}, 2000},  // the whole Earth
  };
  for (const auto& c : cases) {
    const auto& q = c.query;
    // Distance comes first in the pair, so sorting puts the nearest first and settles equal
    // distances by the lower id.
    std::vector<std::pair<double, int>> expected;
    for (const Point& p : points) {
      const double miles = Directory::milesBetween(q.lat, q.lng, p.lat, p.lng);
      // An empty membership and a specialty of 0 mean no filter. Any other name than kestwell is
      // taken as quillmere here, so a case with a third name needs a change to this line.
      const bool member = q.membership.empty() || (q.membership == "kestwell" ? p.kestwell : p.quillmere);
      const bool offers =
          q.specialty == 0 || std::count(p.specialties.begin(), p.specialties.end(), q.specialty);
      if (miles <= q.rangeMiles && member && offers) expected.emplace_back(miles, p.id);
    }
    std::sort(expected.begin(), expected.end());
    const auto found = directory->search(q, c.limit);
    ASSERT_TRUE(found) << found.error();
    // The expected list is complete, while the search stops at its limit. With 500 points offering
    // 11 and a limit of 2000, all 500 are kept and nothing more is reported; had 60 matched a
    // limit of 50, 50 would be kept and more would be true.
    const std::size_t kept = std::min(c.limit, expected.size());
    EXPECT_EQ(found.value().more, expected.size() > c.limit) << q.rangeMiles;
    ASSERT_EQ(found.value().hits.size(), kept) << q.rangeMiles << " " << q.membership;
    for (std::size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(found.value().hits[i].entry.id, expected[i].second) << i;
      EXPECT_NEAR(found.value().hits[i].miles, expected[i].first, 1e-9);
    }
  }
}

// Each query point has neighbours whose longitudes are far from its own though they lie about a
// mile away or less, which a plain minimum-to-maximum longitude range would miss. Record 7, at
// 0,0, must never turn up.
TEST_F(DirectoryTest, SearchReachesAcrossTheDateLineAndOverThePoles) {
  const auto directory = build(
      "id,latitude,longitude\n1,0,179.99\n2,0,-179.99\n3,89.99,0\n4,89.99,180\n5,-89.99,-90\n6,-89.99,90\n7,"
      "0,0\n");
  ASSERT_TRUE(directory);
  const auto ids = [&](double lat, double lng, double miles) {
    std::vector<int> out;
    const auto found = directory->search({lat, lng, miles, "", 0}, 10);
    EXPECT_TRUE(found);
    if (!found) return out;
    for (const auto& hit : found.value().hits) out.push_back(hit.entry.id);
    // The search orders by distance, and records 3 and 4 are equally far from their query point;
    // sorting by id leaves only membership of the result to be compared.
    std::sort(out.begin(), out.end());
    return out;
  };
  // From 179.995, record 1 is 0.005 degrees away and record 2 is 0.015 degrees away across the
  // meridian, about 0.35 and 1.04 miles.
  EXPECT_EQ(ids(0, 179.995, 5), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(0, -179.999, 5), (std::vector<int>{1, 2}));
  // Records 3 and 4 are 90 degrees of longitude to either side, yet under a mile off, because the
  // meridians meet at the pole.
  EXPECT_EQ(ids(89.995, 90, 5), (std::vector<int>{3, 4}));
  EXPECT_EQ(ids(-89.995, 0, 5), (std::vector<int>{5, 6}));
}

TEST_F(DirectoryTest, ImportKeepsEveryTextAndTheSpecialtiesInOrder) {
  // The columns stand in another order than in the other tests, so they have to be matched by
  // header name. The data also mixes CRLF and LF endings, a blank line, doubled quotes and a line
  // break inside a quoted field.
  const auto directory = build(
      "surname,id,latitude,longitude,specialities,description,kestwell,quillmere,website\n"
      "\"Quote \"\"Q\"\", Comma\",7,51.5,-0.1,\",18,5,18,\",\"Two\nlines\",1,1,https://a.example.org/\r\n"
      "\r\n"
      "Plain,8,51.6,-0.1,,,0,,\n");
  ASSERT_TRUE(directory);
  const auto found = directory->search({51.5, -0.1, 50, "", 0}, 10);
  ASSERT_TRUE(found);
  ASSERT_EQ(found.value().hits.size(), 2u);
  // Record 7 lies exactly at the search point and record 8 a tenth of a degree north, about 7
  // miles, which fixes their order.
  const auto& first = found.value().hits[0].entry;
  EXPECT_EQ(first.id, 7);
  EXPECT_EQ(first.surname, "Quote \"Q\", Comma");
  EXPECT_EQ(first.description, "Two\nlines");
  // The repeated 18 is dropped and the first appearance keeps its place: the order is neither
  // sorted nor reversed.
  EXPECT_EQ(first.specialties, (std::vector<int>{18, 5}));
  EXPECT_TRUE(first.kestwell && first.quillmere);
  EXPECT_EQ(first.website, "https://a.example.org/");
  const auto& second = found.value().hits[1].entry;
  EXPECT_EQ(second.surname, "Plain");
  EXPECT_TRUE(second.specialties.empty());
  // One flag was written as 0 and the other left empty; both read as false.
  EXPECT_FALSE(second.kestwell || second.quillmere);
  // A full postcode in lower case still finds its district by the outward part, M1.
  EXPECT_EQ(directory->districtOf("m1 1ae").value()->code, "M1");
}

TEST_F(DirectoryTest, ImportNamesTheFirstFaultAndLeavesTheOldFile) {
  const std::string good = "id,latitude,longitude\n1,51.5,-0.1\n";
  // Puts a directory with one record at the path that the failing imports below are also given.
  ASSERT_TRUE(build(good));
  const struct {
    std::string practitioners;
    std::string districts;
    const char* error;
  } cases[] = {
      {"", DISTRICTS, "practitioners: no header row"},
      {"id,latitude,longitude,nickname\n", DISTRICTS, "unknown column \"nickname\""},
      {"id,latitude\n", DISTRICTS, "column \"longitude\" is missing"},
      {"id,id,latitude,longitude\n", DISTRICTS, "column \"id\" appears twice"},
      {good + "1,51.5,-0.1\n", DISTRICTS, "practitioners line 3: id 1 is used twice"},
      {good + "2,51.5\n", DISTRICTS, "line 3: has 2 fields, the header 3"},
      {good + "x,51.5,-0.1\n", DISTRICTS, "line 3: id \"x\" is not a whole number above 0"},
      {good + "99999999999,51.5,-0.1\n", DISTRICTS, "id \"99999999999\" is not a whole number"},
      {good + "2,91,-0.1\n", DISTRICTS, "latitude \"91\" is not from -90 to 90"},
      {good + "2,51.5,1e400\n", DISTRICTS, "longitude \"1e400\" is not from -180 to 180"},
      {"id,latitude,longitude,kestwell\n2,51.5,-0.1,yes\n", DISTRICTS,
       "kestwell \"yes\" is not 1, 0 or empty"},
      {"id,latitude,longitude,specialities\n2,51.5,-0.1,\",5,x,\"\n", DISTRICTS, "speciality \"x\" is not"},
      {"id,latitude,longitude,surname\n2,51.5,-0.1,Caf\xE9\n", DISTRICTS, "surname is not UTF-8 text"},
      {"id,latitude,longitude,surname\n2,51.5,-0.1,\"a\nb\"\n", DISTRICTS,
       "surname holds a control character"},
      {"id,latitude,longitude,surname\n2,51.5,-0.1," + std::string(201, 'a') + "\n", DISTRICTS,
       "surname is longer than 200 bytes"},
      {"id,latitude,longitude,surname\n2,51.5,-0.1,\"open\n", DISTRICTS,
       "line 2: a quoted field is not closed"},
      {"id,latitude,longitude,surname\n2,51.5,-0.1,\"a\"b\n", DISTRICTS, "text after a closing quote"},
      {good, "code,latitude,longitude\nse1,51.5,-0.1\n",
       "districts line 2: code \"se1\" is not an outward code"},
      {good, "code,latitude,longitude\nSE1,51.5,-0.1\nSE1,51.5,-0.1\n", "code SE1 is listed twice"},
      {good, "latitude,longitude\n", "districts: column \"code\" is missing"},
  };
  for (const auto& c : cases) {
    const auto built = DirectoryImport::build(c.practitioners, c.districts, file());
    ASSERT_FALSE(built) << c.error;
    EXPECT_NE(built.error().find(c.error), std::string::npos) << built.error();
  }
  // None of them touched the directory already there.
  const auto kept = Directory::openFile(file());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.value()->size(), 1u);
}

TEST_F(DirectoryTest, OpeningAFileThatIsNoDirectoryFails) {
  EXPECT_FALSE(Directory::openFile((folder.path() / "missing.sqlite").string()));
  // A header without records is a valid import. Opening its result first shows that the path
  // works, so the later failure is down to the contents.
  ASSERT_TRUE(DirectoryImport::build("id,latitude,longitude\n", DISTRICTS, file()));
  EXPECT_TRUE(Directory::openFile(file()));
  {
    // Opening with "wb" empties the file first, so nothing of the database remains behind the
    // text.
    std::FILE* f = std::fopen(file().c_str(), "wb");
    std::fputs("not a database at all, just some text that is long enough to look at", f);
    std::fclose(f);
  }
  EXPECT_FALSE(Directory::openFile(file()));
}
