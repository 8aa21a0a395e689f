// The results screen's status label over stored results, offline: drawn where nothing
// drawn after it overlaps it, above the list's rows and above the map's web view.
#include <string>
#include <vector>

#include "app/HomeFlowFixture.h"
#include "app/screens/Practitioner.h"
#include "engine/DisplayObjectContainer.h"
#include "harness/DisplayInspector.h"
#include "platform/testing/FakePlatform.h"

namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Every shown object drawn after `label` (later in paint order, not inside it) whose
// rectangle overlaps the label's.
void collectCovering(engine::DisplayObject& o, const engine::DisplayObject& label, bool& passed,
                     std::vector<std::string>& found) {
  if (!harness::DisplayInspector::isShown(o)) return;
  if (&o == &label) {
    passed = true;
    return;
  }
  const engine::Rect box = o.boundsIn(nullptr);
  const engine::Rect at = label.boundsIn(nullptr);
  // Containers draw nothing of their own: what they hold is looked at instead.
  auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&o);
  const bool leaf = !container || container->numChildren() == 0;
  if (passed && leaf && box.width > 0 && box.height > 0 && overlaps(box, at))
    found.push_back(harness::DisplayInspector::kindOf(o) + " \"" + harness::DisplayInspector::textOf(o) +
                    "\"");
  if (container) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      collectCovering(container->childAt(i), label, passed, found);
  }
}

class ResultsStatus : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultsStatus, OfflineOverStoredResultsTheMessageIsInView) {
  HomeFlow flow(GetParam(), {"--location", "none"});
  flow.run("sample-service");
  flow.launch();
  flow.run("tap I Accept");
  flow.run("show practitioner_search");
  flow.run("wait 400");
  flow.run("tap-name postcode");
  flow.run("type SE1 7PB");
  flow.run("tap Done");
  flow.run("wait 400");
  ASSERT_EQ(flow.shown(), "practitioner");
  ASSERT_EQ(flow.treeBoxes("List", "items=15").size(), 1u);
  flow.run("offline");
  flow.relaunch();
  flow.run("show practitioner");
  flow.run("wait 400");
  flow.run("shot results-offline-" + std::string(GetParam()) + ".png");

  engine::Stage& stage = flow.driver->app().engine().stage();
  harness::DisplayInspector inspector;
  const auto labels = inspector.findAll(stage, [](const engine::DisplayObject& o) {
    return harness::DisplayInspector::kindOf(o) == "Label" &&
           harness::DisplayInspector::textOf(o) == vlback::Practitioner::OFFLINE;
  });
  ASSERT_EQ(labels.size(), 1u);
  const engine::DisplayObject& label = *labels.front();
  ASSERT_TRUE(harness::DisplayInspector::isShown(label));
  bool passed = false;
  std::vector<std::string> covering;
  collectCovering(stage, label, passed, covering);
  EXPECT_TRUE(passed);
  EXPECT_TRUE(covering.empty()) << covering.size() << " objects, the first " << covering.front();
  ASSERT_EQ(flow.treeBoxes("List", "items=15").size(), 1u);
  const auto list = flow.treeBoxes("List", "items=15").front();
  const engine::Rect at = label.boundsIn(nullptr);
  EXPECT_GE(list.y, at.bottom());

  // The map's native view, drawn over everything, lies below the message too.
  flow.run("tap-name viewMode");
  flow.run("wait 100");
  platform::FakeWebView* view = flow.driver->fake().webViews.newest();
  ASSERT_TRUE(view && !view->rects().empty());
  EXPECT_GE(view->rects().back().y, at.bottom());
  EXPECT_TRUE(harness::DisplayInspector::isShown(label));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ResultsStatus,
                         ::testing::Values("iphone5", "android-small", "ipad-retina"), [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
