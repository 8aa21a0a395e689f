#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What an assistive technology is told a node is. The values are the ones screen readers
// on the Linux desktop expect on the wire, so a bridge sends them as they are.
enum class AccessibleRole : std::uint32_t {
  CheckBox = 7,
  ComboBox = 11,
  Dialog = 16,
  Frame = 23,
  Image = 27,
  Label = 29,
  List = 31,
  ListItem = 32,
  Panel = 39,
  PushButton = 43,
  ScrollPane = 49,
  ToggleButton = 62,
  Application = 75,
  Entry = 79,
  Heading = 83,
};

// One bit per state, numbered as on the wire (a set of two 32-bit words there).
enum class AccessibleState : std::uint32_t {
  Active = 1,
  Checked = 4,
  Editable = 7,
  Enabled = 8,
  Focusable = 11,
  Focused = 12,
  Modal = 16,
  Selectable = 22,
  Selected = 23,
  Sensitive = 24,
  Showing = 25,
  SingleLine = 26,
  Visible = 30,
  Checkable = 41,
  HasPopup = 42,
  ReadOnly = 43,
};

class AccessibleStates {
 public:
  AccessibleStates() = default;
  AccessibleStates(std::initializer_list<AccessibleState> states) {
    for (auto state : states) set(state);
  }
  void set(AccessibleState state, bool on = true) {
    const auto bit = std::uint64_t{1} << static_cast<std::uint32_t>(state);
    bits_ = on ? (bits_ | bit) : (bits_ & ~bit);
  }
  bool has(AccessibleState state) const { return (bits_ >> static_cast<std::uint32_t>(state)) & 1U; }
  std::uint64_t bits() const { return bits_; }
  bool operator==(const AccessibleStates&) const = default;

 private:
  std::uint64_t bits_ = 0;
};

// A rectangle in the window's pixels.
struct AccessibleRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const AccessibleRect&) const = default;
};

// One node of what the application shows, as an assistive technology sees it. The id
// stays the same for as long as the control it stands for lives, so two snapshots can be
// compared node by node.
struct AccessibleNode {
  std::uint64_t id = 0;
  std::uint64_t parent = 0;  // 0: the node is the window
  AccessibleRole role = AccessibleRole::Panel;
  std::string name;
  std::string description;
  AccessibleStates states;
  AccessibleRect rect;
  bool acts = false;  // pressing it does something: one action, "click"
  bool hasText = false;
  std::string text;  // a label's or a text input's text, when hasText
  std::vector<std::uint64_t> children;
};

}  // namespace platform
