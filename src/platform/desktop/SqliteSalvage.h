#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Reads what still reads from a damaged store file, without touching it: the file (and
// its write-ahead log) is copied, and the copy is read every way SQLite can reach a row,
// so that a bad page costs only the rows on it: each known key looked up through the
// key index and by a scan without it, and the whole table walked forwards and backwards
// in both key and row order, stopping at the damage from either side. A header that no
// longer says "SQLite" is written afresh on the copy, for each page size the file could
// have, before giving up.
class SqliteSalvage {
 public:
  struct Outcome {
    std::map<std::string, nlohmann::json> values;
    // Keys known to have been there (seen in the file, or asked for and their lookup
    // failed on the damage) whose value could not be read.
    std::set<std::string> lost;
    // Why nothing at all could be read, when that is so.
    std::string failure;
  };

  static Outcome read(const std::filesystem::path& damaged, const std::vector<std::string>& knownKeys);
};

}  // namespace platform
