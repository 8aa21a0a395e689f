#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AccessibleEvent.h"

using platform::AccessibleEvent;
using platform::AccessibleNode;
using platform::AccessibleRole;
using platform::AccessibleState;
using platform::AccessibleTree;
using Kind = AccessibleEvent::Kind;

namespace {

// A window (1) holding a title (2), a button (3) and a check (4).
std::vector<AccessibleNode> screen() {
  AccessibleNode window;
  window.id = 1;
  window.role = AccessibleRole::Frame;
  window.children = {2, 3, 4};
  AccessibleNode title;
  title.id = 2;
  title.parent = 1;
  title.role = AccessibleRole::Heading;
  title.name = "Pain levels";
  title.hasText = true;
  title.text = "Pain levels";
  AccessibleNode button;
  button.id = 3;
  button.parent = 1;
  button.role = AccessibleRole::PushButton;
  button.name = "Next";
  button.acts = true;
  button.states = {AccessibleState::Focusable};
  AccessibleNode check = button;
  check.id = 4;
  check.role = AccessibleRole::CheckBox;
  check.name = "Low Back Pain";
  return {window, title, button, check};
}

std::string describe(const AccessibleEvent& e) {
  switch (e.kind) {
    case Kind::NodeAdded:
      return "new " + std::to_string(e.node);
    case Kind::NodeRemoved:
      return "gone " + std::to_string(e.node);
    case Kind::ChildAdded:
      return std::to_string(e.node) + " +" + std::to_string(e.child) + "@" + std::to_string(e.index);
    case Kind::ChildRemoved:
      return std::to_string(e.node) + " -" + std::to_string(e.child) + "@" + std::to_string(e.index);
    case Kind::NameChanged:
      return std::to_string(e.node) + " name " + e.text;
    case Kind::StateChanged: {
      const char* which = e.state == AccessibleState::Focused   ? "focused"
                          : e.state == AccessibleState::Checked ? "checked"
                                                                : "selected";
      return std::to_string(e.node) + " " + which + (e.on ? " on" : " off");
    }
    case Kind::TextInserted:
      return std::to_string(e.node) + " insert " + std::to_string(e.index) + " '" + e.text + "'";
    case Kind::TextDeleted:
      return std::to_string(e.node) + " delete " + std::to_string(e.index) + " '" + e.text + "'";
  }
  return "?";
}

std::vector<std::string> events(const std::vector<AccessibleNode>& before,
                                const std::vector<AccessibleNode>& after) {
  std::vector<std::string> out;
  for (const auto& e : platform::eventsBetween(AccessibleTree(before), AccessibleTree(after)))
    out.push_back(describe(e));
  return out;
}

AccessibleNode& node(std::vector<AccessibleNode>& nodes, std::uint64_t id) {
  for (auto& n : nodes)
    if (n.id == id) return n;
  throw std::out_of_range("no node");
}

}  // namespace

TEST(AccessibleEvents, SameSnapshotSaysNothing) {
  EXPECT_TRUE(events(screen(), screen()).empty());
}

TEST(AccessibleEvents, EachChangeBecomesTheEventAClientListensFor) {
  struct Case {
    const char* what;
    void (*change)(std::vector<AccessibleNode>&);
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a renamed button", [](auto& n) { node(n, 3).name = "Done"; }, {"3 name Done"}},
      {"a checked box", [](auto& n) { node(n, 4).states.set(AccessibleState::Checked); }, {"4 checked on"}},
      {"focus gained", [](auto& n) { node(n, 3).states.set(AccessibleState::Focused); }, {"3 focused on"}},
      {"a label's text edited in the middle",
       [](auto& n) { node(n, 2).text = "Pain diary levels"; },
       {"2 insert 5 'diary '"}},
      {"text replaced after a multi-byte character",
       [](auto& n) { node(n, 2).text = "Pain – levels"; },
       {"2 insert 5 '– '"}},
      {"text shortened", [](auto& n) { node(n, 2).text = "Pain"; }, {"2 delete 4 ' levels'"}},
      {"a child removed",
       [](auto& n) {
         node(n, 1).children = {2, 4};
         n.erase(n.begin() + 2);
       },
       {"gone 3", "1 -3@1"}},
      {"a pop-up added with its own child",
       [](auto& n) {
         AccessibleNode dialog;
         dialog.id = 9;
         dialog.parent = 1;
         dialog.role = AccessibleRole::Dialog;
         dialog.children = {10};
         AccessibleNode close;
         close.id = 10;
         close.parent = 9;
         close.name = "Close";
         node(n, 1).children.push_back(9);
         n.push_back(dialog);
         n.push_back(close);
       },
       {"new 9", "new 10", "1 +9@3"}},
  };
  for (const auto& c : cases) {
    auto after = screen();
    c.change(after);
    EXPECT_EQ(events(screen(), after), c.expected) << c.what;
  }
}

TEST(AccessibleEvents, FocusMovesAfterTheTreeChangesAndNotToAGoneNode) {
  auto before = screen();
  node(before, 3).states.set(AccessibleState::Focused);
  auto moved = screen();
  node(moved, 4).states.set(AccessibleState::Focused);
  EXPECT_EQ(events(before, moved), (std::vector<std::string>{"3 focused off", "4 focused on"}));

  // The focused button went with its screen: nothing is said of it, only of the new one.
  auto next = screen();
  node(next, 1).children = {2, 4};
  next.erase(next.begin() + 2);
  node(next, 4).states.set(AccessibleState::Focused);
  EXPECT_EQ(events(before, next), (std::vector<std::string>{"gone 3", "1 -3@1", "4 focused on"}));
}
