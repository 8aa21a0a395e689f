#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder of src/ may include, by the include's leading folders: arrows point
// down only, and the desktop services and the test doubles stay out of the layers that
// must run on any device.
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::map<std::string, std::set<std::string>> ALLOWED = {
      {"platform", {"platform"}},
      {"platform/desktop", {"platform", "platform/desktop"}},
      {"platform/testing", {"platform", "platform/testing"}},
      {"embedded", {"embedded"}},
      {"engine", {"engine", "platform"}},
      {"kit", {"kit", "engine", "platform"}},
      {"app", {"app", "kit", "engine", "platform", "embedded"}},
      {"host", {"host", "app", "kit", "engine", "platform", "platform/desktop", "embedded"}},
      {"harness",
       {"harness", "host", "app", "kit", "engine", "platform", "platform/desktop", "platform/testing",
        "embedded"}},
  };
  return ALLOWED;
}

// The folder a path under src/ counts as: platform/desktop and platform/testing are layers
// of their own, every other folder counts as its top folder.
std::string layerOf(const std::string& relative) {
  for (const char* sub : {"platform/desktop/", "platform/testing/"}) {
    if (relative.starts_with(sub)) return std::string(sub, std::string(sub).size() - 1);
  }
  return relative.substr(0, relative.find('/'));
}

// The path of a line's #include "...", or empty.
std::string includedPath(const std::string& line) {
  constexpr std::string_view PREFIX = "#include \"";
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, PREFIX.size(), PREFIX) != 0) return {};
  const auto from = start + PREFIX.size();
  const auto end = line.find('"', from);
  return end == std::string::npos ? std::string() : line.substr(from, end - from);
}

}  // namespace

TEST(Layering, NoFileIncludesALayerAboveItsOwn) {
  const fs::path src = fs::path(VL_SOURCE_DIR) / "src";
  std::vector<std::string> wrong;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    const auto rules = allowed().find(layerOf(relative));
    ASSERT_NE(rules, allowed().end()) << relative << " lies in a folder with no layering rule";
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string target = includedPath(line);
      if (target.empty()) continue;
      // A bare name is one of the sample service's headers, which only the harness uses.
      const bool allowed = target.find('/') == std::string::npos ? rules->first == "harness"
                                                                 : rules->second.contains(layerOf(target));
      if (!allowed) wrong.push_back(relative + ":" + std::to_string(number) + " includes " + target);
    }
  }
  EXPECT_GT(files, 100u);
  EXPECT_EQ(wrong, std::vector<std::string>{});
}
