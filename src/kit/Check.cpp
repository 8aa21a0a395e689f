/*
 * Presets a button to toggle and align its content left.
 */
#include "kit/Check.h"

namespace kit {

Check::Check(std::string label) : Button(std::move(label)) {
  setToggle(true);
  setHorizontalAlign(HorizontalAlign::Left);
}

}  // namespace kit
