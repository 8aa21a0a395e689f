#pragma once

#include <cstddef>
#include <functional>

namespace kit {

// Which one of `count` items is selected, -1 for none. The change callback fires only
// when the selection really changes, including when shrinking the items drops it.
class ListSelection {
 public:
  static constexpr int NONE = -1;

  int selectedIndex() const { return selected_; }
  std::size_t count() const { return count_; }
  // Out-of-range indices (other than NONE) are refused: false, nothing changes.
  bool select(int index);
  void setCount(std::size_t count);

  std::function<void()> onChange;

 private:
  int selected_ = NONE;
  std::size_t count_ = 0;
};

}  // namespace kit
