// A search of a national-sized directory through the service, as the application asks it:
// 100,000 made-up practitioners spread around the real district centres, a postcode in
// central London (the densest area), the district looked up, the index searched, the
// nearest kept and the JSON reply written. Arguments: the range in miles, and a specialty
// (0: any) that one practitioner in eight offers, which makes the search reach farther.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "CsvReader.h"
#include "Directory.h"
#include "DirectoryImport.h"
#include "SampleService.h"

namespace {

constexpr int COUNT = 100'000;

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every practitioner within ten miles of a district centre chosen in turn, evenly over
// the disc, with texts as long as the sample's.
std::string practitionersCsv(const std::string& districts) {
  struct Centre {
    double lat, lng;
  };
  std::vector<Centre> centres;
  backend::CsvReader reader(districts);
  (void)reader.next();  // the header: code, town, latitude, longitude
  while (true) {
    auto row = reader.next();
    if (!row || !row.value()) break;
    centres.push_back({std::stod(row.value()->fields[2]), std::stod(row.value()->fields[3])});
  }
  unsigned state = 2024;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  const int offered[] = {5, 10, 18, 20, 4, 13, 50, 49};
  std::string csv =
      "id,title,firstname,surname,honours,description,addr1,addr2,city,county,country,postcode,telephone,"
      "mobile,email,website,specialities,kestwell,quillmere,latitude,longitude\n";
  char row[1024];
  for (int id = 1; id <= COUNT; ++id) {
    const Centre& c = centres[static_cast<std::size_t>(id) % centres.size()];
    const double miles = 10 * std::sqrt(next());
    const double angle = 2 * std::numbers::pi * next();
    const double lat = c.lat + miles * std::cos(angle) / 69.17;
    const double lng = c.lng + miles * std::sin(angle) / (69.17 * std::cos(c.lat * std::numbers::pi / 180));
    std::snprintf(
        row, sizeof row,
        "%d,Dr,Harriet,Fairbrook %d,MCSP,Treats back and neck pain with a programme of exercise and "
        "hands-on care.,%d Larkspur Road,Central,Town,County,United Kingdom,AB1 2CD,020 7946 0%03d,"
        "07700 900%03d,reception%d@example.com,https://practice%d.example.org/,\",%d,%d,\",%d,%d,"
        "%.6f,%.6f\n",
        id, id, 10 + id % 90, id % 1000, id % 1000, id, id, offered[id % 8], offered[(id + 3) % 8], id % 2,
        id % 3 == 0, lat, lng);
    csv += row;
  }
  return csv;
}

struct Generated {
  std::filesystem::path folder;
  std::shared_ptr<const backend::Directory> directory;
  std::string error;

  Generated() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlback-bench-directory-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "no temporary folder";
      return;
    }
    folder = pattern;
    const std::string districts = readFile(VL_DISTRICTS_CSV);
    const std::string file = (folder / "directory.sqlite").string();
    if (auto built = backend::DirectoryImport::build(practitionersCsv(districts), districts, file); !built) {
      error = built.error();
      return;
    }
    auto opened = backend::Directory::openFile(file);
    if (!opened) {
      error = opened.error();
      return;
    }
    directory = std::move(opened).value();
  }
  ~Generated() {
    directory.reset();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

void BM_DirectorySearch100k(benchmark::State& state) {
  static const Generated generated;
  if (!generated.directory) {
    state.SkipWithError(generated.error.c_str());
    return;
  }
  const backend::SampleService service(generated.directory);
  std::multimap<std::string, std::string> params = {
      {"format", "json"}, {"postcode", "SE1 5DQ"}, {"range", std::to_string(state.range(0))}};
  if (state.range(1) != 0) params.emplace("speciality", std::to_string(state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string reply = service.search(params);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  const auto reply = nlohmann::json::parse(service.search(params));
  const std::size_t listed = reply.at("data").size();
  if (reply.at("code") != 200 || listed == 0 || listed > backend::SampleService::DEFAULT_MAX_RESULTS)
    state.SkipWithError("the reply does not hold 1 to 200 practitioners");
  state.counters["practitioners"] = static_cast<double>(listed);
  state.counters["reply_kB"] = static_cast<double>(bytes) / 1024;
  state.counters["more_found"] = reply.at("message").get<std::string>().empty() ? 0 : 1;
}
BENCHMARK(BM_DirectorySearch100k)
    ->Args({20, 0})
    ->Args({250, 0})
    ->Args({20, 5})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
