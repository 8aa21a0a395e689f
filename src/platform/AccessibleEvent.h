#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AccessibleTree.h"

namespace platform {

// A change an assistive technology is told of, found by comparing two snapshots.
struct AccessibleEvent {
  enum class Kind {
    NodeAdded,     // a node that was not there (for the client's cache)
    NodeRemoved,   // a node that is gone (for the client's cache)
    ChildAdded,    // node gained child at index
    ChildRemoved,  // node lost child, which was at index
    NameChanged,   // node's name is now text
    StateChanged,  // node's state is now on
    TextInserted,  // text went in at offset (in characters)
    TextDeleted,   // text came out at offset (in characters)
  };
  Kind kind = Kind::NodeAdded;
  std::uint64_t node = 0;
  std::uint64_t child = 0;
  int index = 0;  // the child's index, or the text's offset
  AccessibleState state = AccessibleState::Focused;
  bool on = false;
  std::string text;

  bool operator==(const AccessibleEvent&) const = default;
};

// The events that take a client from before to after, in the order it should hear them:
// nodes gone, children changed, names, checks and texts, then the focus leaving one node
// and reaching another.
std::vector<AccessibleEvent> eventsBetween(const AccessibleTree& before, const AccessibleTree& after);

}  // namespace platform
