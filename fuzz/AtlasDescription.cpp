// Atlas descriptions are embedded, but they are still outside input to the parser: any
// bytes must give a description or an error, never a crash, and a description that
// parses must hold only regions an atlas can cut.
#include "engine/AtlasDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::AtlasDescription::parse(xml);
  if (!parsed) {
    if (parsed.error().empty()) std::abort();
    return 0;
  }
  std::set<std::string> names;
  for (const engine::AtlasRegion& r : parsed.value().regions()) {
    if (r.name.empty() || !names.insert(r.name).second) std::abort();
    if (r.region.x < 0 || r.region.y < 0 || !(r.region.width > 0) || !(r.region.height > 0)) std::abort();
    if (r.frame && (!(r.frame->width > 0) || !(r.frame->height > 0))) std::abort();
  }
  return 0;
}
