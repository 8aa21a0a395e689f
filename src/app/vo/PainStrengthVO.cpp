/*
 * Builds the six-step pain scale as a new vector on each call, so a caller may change its own
 * copy.
 */
#include "app/vo/PainStrengthVO.h"

namespace vlback {

// Level 3 sits at index 2, the form PainPointVO stores.
std::vector<PainStrengthVO> PainStrengthVO::scale() {
  return {
      {1, "No\npain", "Your back pain is currently\nnot troubling you at all."},
      {2, "Moderate\nto low pain", "You notice pain but it\u2019s not\nimpacting your activities"},
      {3, "Moderate\npain", "Bearable pain, but you\ncan't do anything strenuous."},
      {4, "Moderate\nto high pain", "The pain is less bearable\nand you struggle to focus."},
      {5, "High\npain", "You're struggling to\ncope with the pain."},
      {6, "Very high\npain", "Intense pain you need\nhelp with everyday tasks."},
  };
}

}  // namespace vlback
