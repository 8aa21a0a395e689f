/*
 * Compares two snapshots of the accessible tree and lists the events that lead from one to the
 * other. Nodes are matched by id: removed and added nodes come first, then child lists, then
 * names, states and text, and the focus change last. Properties are compared only for nodes
 * present in both snapshots. The helpers build single events or append to the shared list, so the
 * order of the passes is the order of the events.
 */
#include "platform/AccessibleEvent.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

using Kind = AccessibleEvent::Kind;

AccessibleEvent event(Kind kind, std::uint64_t node, int index = 0, std::string text = {}) {
  AccessibleEvent e;
  e.kind = kind;
  e.node = node;
  e.index = index;
  e.text = std::move(text);
  return e;
}

AccessibleEvent child(Kind kind, std::uint64_t node, std::uint64_t child, int index) {
  AccessibleEvent e = event(kind, node, index);
  e.child = child;
  return e;
}

AccessibleEvent state(std::uint64_t node, AccessibleState which, bool on) {
  AccessibleEvent e = event(Kind::StateChanged, node);
  e.state = which;
  e.on = on;
  return e;
}

bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Counts characters by skipping UTF-8 continuation bytes, so offsets are in characters and not
// bytes.
int characters(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !continuation(c); }));
}

// Where two texts start and stop differing, in bytes that fall on character boundaries:
// an edit becomes one deletion and one insertion of the changed middle only.
void textChange(std::uint64_t node, const std::string& was, const std::string& now,
                std::vector<AccessibleEvent>& events) {
  // Changing "é" (C3 A9) to "è" (C3 A8) matches one byte, which would split the character; the
  // second loop moves prefix back to 0.
  std::size_t prefix = 0;
  const std::size_t shorter = std::min(was.size(), now.size());
  while (prefix < shorter && was[prefix] == now[prefix]) ++prefix;
  while (prefix > 0 && prefix < was.size() && continuation(static_cast<unsigned char>(was[prefix]))) --prefix;
  // The suffix may not overlap the prefix. From "aa" to "aaa" the prefix takes 2 bytes and leaves
  // the suffix none, so one "a" is inserted at offset 2.
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
  while (suffix > 0 && continuation(static_cast<unsigned char>(was[was.size() - suffix]))) --suffix;
  // Both events share this offset because the deletion comes first: "cat" to "cut" deletes "a" at
  // 1, then inserts "u" at 1.
  const int offset = characters(std::string_view(was).substr(0, prefix));
  const std::string removed = was.substr(prefix, was.size() - prefix - suffix);
  const std::string added = now.substr(prefix, now.size() - prefix - suffix);
  if (!removed.empty()) events.push_back(event(Kind::TextDeleted, node, offset, removed));
  if (!added.empty()) events.push_back(event(Kind::TextInserted, node, offset, added));
}

void childrenChange(const AccessibleNode& was, const AccessibleNode& now,
                    std::vector<AccessibleEvent>& events) {
  if (was.children == now.children) return;
  const std::unordered_set<std::uint64_t> kept(now.children.begin(), now.children.end());
  const std::unordered_set<std::uint64_t> had(was.children.begin(), was.children.end());
  // Removals from the back, so each index is the child's place at the moment it goes.
  for (int i = static_cast<int>(was.children.size()) - 1; i >= 0; --i) {
    if (!kept.count(was.children[i])) events.push_back(child(Kind::ChildRemoved, now.id, was.children[i], i));
  }
  for (int i = 0; i < static_cast<int>(now.children.size()); ++i) {
    if (!had.count(now.children[i])) events.push_back(child(Kind::ChildAdded, now.id, now.children[i], i));
  }
}

}  // namespace

std::vector<AccessibleEvent> eventsBetween(const AccessibleTree& before, const AccessibleTree& after) {
  std::vector<AccessibleEvent> events;
  for (const auto& node : before.nodes()) {
    if (!after.find(node.id)) events.push_back(event(Kind::NodeRemoved, node.id));
  }
  for (const auto& node : after.nodes()) {
    if (!before.find(node.id)) events.push_back(event(Kind::NodeAdded, node.id));
  }
  // A new node gets no ChildAdded events for its own children, as it has no earlier list to
  // compare.
  for (const auto& now : after.nodes()) {
    if (const AccessibleNode* was = before.find(now.id)) childrenChange(*was, now, events);
  }
  for (const auto& now : after.nodes()) {
    const AccessibleNode* was = before.find(now.id);
    if (!was) continue;
    if (was->name != now.name) events.push_back(event(Kind::NameChanged, now.id, 0, now.name));
    for (auto which : {AccessibleState::Checked, AccessibleState::Selected}) {
      if (was->states.has(which) != now.states.has(which))
        events.push_back(state(now.id, which, now.states.has(which)));
    }
    // Text is compared only if the node had text in both snapshots.
    if (was->hasText && now.hasText && was->text != now.text) textChange(now.id, was->text, now.text, events);
  }
  const AccessibleNode* lost = before.focused();
  const AccessibleNode* gained = after.focused();
  // Zero stands for no focused node, so a focusable node needs another id.
  const std::uint64_t lostId = lost ? lost->id : 0;
  const std::uint64_t gainedId = gained ? gained->id : 0;
  if (lostId != gainedId) {
    // A node that is gone gets no focus-lost event; its NodeRemoved is already in the list.
    if (lost && after.find(lostId)) events.push_back(state(lostId, AccessibleState::Focused, false));
    if (gained) events.push_back(state(gainedId, AccessibleState::Focused, true));
  }
  return events;
}

}  // namespace platform
