#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlback {

// One spot of the pain locator, placed in the body picture's own pixels. The check
// control the locator makes for a spot belongs to that screen, which is discarded on
// every change of screen, so it is not kept in this shared record.
struct PainPositionVO {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string id;

  // The eight spots, in the order of every stored list of marked spots.
  static const std::vector<PainPositionVO>& spots();
  // The pain-area number of a spot id ("id_3" gives 3); 0 for anything else.
  static int areaNumber(const std::string& id);
};

}  // namespace vlback
