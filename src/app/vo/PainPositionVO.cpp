/*
 * Holds the fixed table of body spots and reads the number out of a spot's id.
 */
#include "app/vo/PainPositionVO.h"

namespace vlback {

const std::vector<PainPositionVO>& PainPositionVO::spots() {
  static const std::vector<PainPositionVO> all{
      {171, 49, "id_1"},  {171, 190, "id_2"}, {171, 295, "id_3"}, {171, 362, "id_4"},
      {136, 478, "id_5"}, {64, 229, "id_6"},  {278, 229, "id_7"}, {207, 478, "id_8"},
  };
  return all;
}

int PainPositionVO::areaNumber(const std::string& id) {
  // The length is checked first, so "id_12" gives 0, not 1.
  if (id.size() != 4 || id.compare(0, 3, "id_") != 0) return 0;
  const char digit = id[3];
  return digit >= '1' && digit <= '8' ? digit - '0' : 0;
}

}  // namespace vlback
