// Builds a directory database for vlback-sample-service --directory from two CSV files
// (see backend/README.md for their columns).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DirectoryImport.h"

namespace {

// Reads in binary mode so that the bytes arrive unchanged. An empty file counts as read and gives
// an empty text: the failure to insert anything marks the string stream, not in.
bool slurp(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vlback-directory-import PRACTITIONERS.csv DISTRICTS.csv OUT.sqlite\n");
    return 1;
  }
  std::string practitioners, districts;
  // Both inputs are loaded before build starts, so an unreadable one ends the run without touching
  // the output path.
  for (const auto& [path, into] : {std::pair{argv[1], &practitioners}, std::pair{argv[2], &districts}}) {
    if (!slurp(path, *into)) {
      std::fprintf(stderr, "vlback-directory-import: cannot read %s\n", path);
      return 1;
    }
  }
  if (const auto built = backend::DirectoryImport::build(practitioners, districts, argv[3]); !built) {
    std::fprintf(stderr, "vlback-directory-import: %s\n", built.error().c_str());
    return 1;
  }
  return 0;
}
