// The stage as assistive technology is told of it: which objects become nodes, with what
// role, name and states, and what a client's press and focus requests do.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "kit/AccessibilityPublisher.h"
#include "kit/AccessibleSnapshot.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/FocusManager.h"
#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "platform/AccessibilityBridge.h"

using namespace kit;
using platform::AccessibleNode;
using platform::AccessibleRole;
using platform::AccessibleState;

namespace {

// A bridge with a listener, keeping what it was given.
class RecordingBridge : public platform::AccessibilityBridge {
 public:
  bool listening() const override { return listening_; }
  void update(platform::AccessibleTree tree) override {
    ++updates;
    // The tree comes by value and is moved in, replacing the one before. Node pointers taken from
    // last therefore do not outlive the next update, so a test keeps ids instead.
    last = std::move(tree);
  }
  void windowActivated(bool) override {}
  void setWindowPlacement(int, int, double) override {}
  void setListening(bool on) {
    // The flag changes before the callback runs, so a handler that asks listening() already sees
    // the new answer. Until something sets onListeningChanged, the flag alone changes.
    listening_ = on;
    if (onListeningChanged) onListeningChanged(on);
  }
  platform::AccessibleTree last;
  int updates = 0;

 private:
  bool listening_ = true;
};

// The initialiser of snapshot dereferences kit while the fixture is being constructed, so the base
// must have made it by then; SetUp would be too late.
struct SnapshotFixture : KitFixture {
  Screen* screen = nullptr;
  AccessibleSnapshot snapshot{*kit};
  void SetUp() override {
    auto s = std::make_unique<Screen>();
    s->setSize(320, 480);
    // The plain pointer is taken before ownership moves to the stage, and holds for as long as
    // this screen stays the root.
    screen = s.get();
    stage.setRoot(std::move(s));
  }
  // Places and sizes a control, gives it to the screen and validates it. The screen owns it from
  // then on, so the returned reference is good until that child is removed.
  template <class T>
  T& add(std::unique_ptr<T> made, float x, float y, float w = 80, float h = 30) {
    made->setPosition(x, y);
    made->setSize(w, h);
    T& ref = screen->addChild(std::move(made));
    ref.validate();
    return ref;
  }
  platform::AccessibleTree take() { return snapshot.build("Back pain"); }
  // Returns the first node of that name, or null. The pointer leads into the caller's tree, so the
  // tree has to be kept in a variable and not passed as a temporary.
  static const AccessibleNode* named(const platform::AccessibleTree& tree, const std::string& name) {
    for (const auto& n : tree.nodes())
      if (n.name == name) return &n;
    return nullptr;
  }
};

}  // namespace

TEST_F(SnapshotFixture, EachKindOfControlBecomesANodeWithItsRoleNameAndStates) {
  add(std::make_unique<Button>("Next"), 10, 10);
  auto& toggle = add(std::make_unique<Button>("Week"), 100, 10);
  toggle.setToggle(true);
  toggle.setSelected(true);
  auto& check = add(std::make_unique<Check>(), 190, 10);
  check.setAccessibleName("Low Back Pain");
  auto& label = add(std::make_unique<Label>(), 10, 60);
  // With HTML on, the tags count as markup: the node is looked up below as "Your plan", and its
  // text has no tags either.
  label.setHtml(true);
  label.setText("Your <b>plan</b>");
  auto& input = add(std::make_unique<TextInput>(), 10, 100);
  // The prompt gives the node its name and the typed content its text, so the field is found as
  // "Postcode" and reads "SE1".
  input.setPrompt("Postcode");
  input.setText("SE1");
  auto& off = add(std::make_unique<Button>("Search"), 10, 140);
  off.setEnabled(false);
  add(std::make_unique<Label>(), 10, 180);  // no text: nothing to say

  const auto tree = take();
  // A row checks just the states it lists, under has or lacks; a state in neither list is left
  // open.
  struct Expected {
    const char* name;
    AccessibleRole role;
    std::vector<AccessibleState> has;
    std::vector<AccessibleState> lacks;
    bool acts;
  };
  const std::vector<Expected> table = {
      {"Next",
       AccessibleRole::PushButton,
       {AccessibleState::Focusable, AccessibleState::Enabled},
       {AccessibleState::Checkable},
       true},
      {"Week",
       AccessibleRole::ToggleButton,
       {AccessibleState::Checkable, AccessibleState::Checked},
       {},
       true},
      {"Low Back Pain",
       AccessibleRole::CheckBox,
       {AccessibleState::Checkable},
       {AccessibleState::Checked},
       true},
      {"Your plan",
       AccessibleRole::Label,
       {AccessibleState::Visible, AccessibleState::Showing},
       {AccessibleState::Focusable},
       false},
      {"Postcode",
       AccessibleRole::Entry,
       {AccessibleState::Editable, AccessibleState::SingleLine},
       {},
       false},
      {"Search",
       AccessibleRole::PushButton,
       {},
       {AccessibleState::Enabled, AccessibleState::Sensitive, AccessibleState::Focusable},
       false},
  };
  for (const auto& e : table) {
    const AccessibleNode* node = named(tree, e.name);
    // A missing node must end the test here, as the following lines dereference the pointer.
    ASSERT_NE(node, nullptr) << e.name;
    EXPECT_EQ(node->role, e.role) << e.name;
    EXPECT_EQ(node->acts, e.acts) << e.name;
    for (auto s : e.has) EXPECT_TRUE(node->states.has(s)) << e.name << " state " << static_cast<int>(s);
    for (auto s : e.lacks) EXPECT_FALSE(node->states.has(s)) << e.name << " state " << static_cast<int>(s);
  }
  EXPECT_EQ(named(tree, "Postcode")->text, "SE1");
  EXPECT_EQ(named(tree, "Your plan")->text, "Your plan");

  // The window, then the screen as a panel holding the six named nodes (the empty label
  // is left out, and a button's own label is its name, not a node).
  ASSERT_GE(tree.nodes().size(), 2u);
  EXPECT_EQ(tree.root()->role, AccessibleRole::Frame);
  EXPECT_EQ(tree.root()->name, "Back pain");
  // Index 1 relies on parents being listed before their children, with the window at 0. The size
  // assertion above keeps this access in range.
  const AccessibleNode& panel = tree.nodes()[1];
  EXPECT_EQ(panel.role, AccessibleRole::Panel);
  // Seven controls were added and the empty label is dropped, which leaves 6; with the frame and
  // the panel the whole tree has 8.
  EXPECT_EQ(panel.children.size(), 6u);
  EXPECT_EQ(tree.nodes().size(), 8u);
  const AccessibleNode* next = named(tree, "Next");
  EXPECT_EQ(next->rect, (platform::AccessibleRect{10, 10, 80, 30}));
  EXPECT_EQ(next->parent, panel.id);
}

TEST_F(SnapshotFixture, IdsLastAsLongAsTheirControlsAndFocusIsMarked) {
  auto& next = add(std::make_unique<Button>("Next"), 10, 10);
  add(std::make_unique<Button>("Back"), 100, 10);
  const auto first = take();
  kit->focusManager().focus(&next);
  const auto second = take();
  // The two trees were built separately, so equal ids show that the snapshot remembers the control
  // between builds and does not number nodes afresh.
  EXPECT_EQ(named(first, "Next")->id, named(second, "Next")->id);
  EXPECT_TRUE(named(second, "Next")->states.has(AccessibleState::Focused));
  EXPECT_EQ(snapshot.controlOf(named(second, "Next")->id), &next);

  // A control that went takes its id with it; a new one never gets it back.
  const std::uint64_t gone = named(second, "Back")->id;
  // Child 1 is "Back", as "Next" was added first. Its id was copied out beforehand, so it can
  // still be asked for once the control is gone.
  screen->removeChildAt(1);
  auto& again = add(std::make_unique<Button>("Back"), 100, 10);
  const auto third = take();
  // The new button has the same name and place as the old one, so an id derived from either would
  // fail here.
  EXPECT_NE(named(third, "Back")->id, gone);
  EXPECT_EQ(snapshot.controlOf(gone), nullptr);
  EXPECT_EQ(snapshot.controlOf(named(third, "Back")->id), &again);
}

TEST_F(SnapshotFixture, APopUpIsAModalDialogAndAHeaderTitleAHeading) {
  auto& header = add(std::make_unique<Header>(), 0, 0, 320, 60);
  header.setTitle("Me and my back");
  // A bare Control has no dialog role of its own: Dialog and Modal below come from its being shown
  // as a pop-up.
  auto dialog = std::make_unique<Control>();
  dialog->setSize(200, 100);
  auto close = std::make_unique<Button>("Close");
  close->setSize(60, 30);
  dialog->addChild(std::move(close));
  kit->popUps().addPopUp(std::move(dialog));
  const auto tree = take();
  EXPECT_EQ(named(tree, "Me and my back")->role, AccessibleRole::Heading);
  const AccessibleNode* closeNode = named(tree, "Close");
  ASSERT_NE(closeNode, nullptr);
  // The pop-up was given no name to look up, so it is reached as the parent of its Close button.
  const AccessibleNode* popUp = tree.find(closeNode->parent);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->role, AccessibleRole::Dialog);
  EXPECT_TRUE(popUp->states.has(AccessibleState::Modal));
}

TEST_F(SnapshotFixture, APublisherBuildsOnlyWhileAClientListensAndCarriesOutItsRequests) {
  auto& next = add(std::make_unique<Button>("Next"), 10, 10);
  int pressed = 0;
  next.onTriggered = [&] { ++pressed; };
  RecordingBridge bridge;
  // Switched off before the publisher exists, because the bridge starts out listening and could
  // otherwise be sent a tree at once.
  bridge.setListening(false);
  AccessibilityPublisher publisher(*kit, bridge, "Back pain");
  publisher.afterFrame(true);
  EXPECT_EQ(bridge.updates, 0);

  // The switch alone brings the first tree, through onListeningChanged, with no frame in between.
  bridge.setListening(true);
  EXPECT_EQ(bridge.updates, 1);
  publisher.afterFrame(false);  // nothing drawn, focus unmoved: nothing to tell
  EXPECT_EQ(bridge.updates, 1);
  const std::uint64_t id = named(bridge.last, "Next")->id;

  bridge.onPress(id);
  EXPECT_EQ(pressed, 1);
  bridge.onFocus(id);
  EXPECT_EQ(kit->focusManager().focused(), &next);
  // No afterFrame call comes between the request and this check, so carrying out the focus request
  // must itself send a new tree.
  EXPECT_TRUE(named(bridge.last, "Next")->states.has(AccessibleState::Focused));
  // The client still holds a valid id, but a press on a disabled button must not trigger it, so
  // the count stays at 1.
  next.setEnabled(false);
  bridge.onPress(id);
  EXPECT_EQ(pressed, 1);
}
