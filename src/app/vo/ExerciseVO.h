#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vlback {

// One exercise of the catalogue. painAreas_arr holds pain-area numbers; a list that
// begins with 0 means every area.
struct ExerciseVO {
  ExerciseVO(std::int32_t id, std::string name, std::string copy, std::string videoID, std::string animID,
             std::vector<int> painAreas_arr)
      : id(id),
        name(std::move(name)),
        copy(std::move(copy)),
        videoID(std::move(videoID)),
        animID(std::move(animID)),
        painAreas_arr(std::move(painAreas_arr)) {}

  std::int32_t id;
  std::string name;
  std::string copy;
  std::string videoID;
  std::string animID;
  std::vector<int> painAreas_arr;
};

}  // namespace vlback
