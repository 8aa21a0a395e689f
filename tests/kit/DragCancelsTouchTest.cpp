// A drag past the touch slop inside a scrolling container is the container's: whatever
// control it started on lets go at once and does not act on the release, however the
// control is nested; a tap still acts.
#include <functional>
#include <ostream>
#include <string>

#include "KitFixture.h"
#include "engine/Bitmap.h"
#include "engine/SimpleButton.h"
#include "engine/Texture.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/List.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"

using namespace kit;

namespace {

enum class Holder { Scroller, InsideFixedScroller, ListRows };
enum class Kind { Button, Check, SimpleButton };

struct Case {
  const char* name;
  Holder holder;
  Kind kind;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// What a case builds: the container that must scroll, the control the finger starts on,
// and how to read the control's pressed state.
struct Built {
  ScrollContainer* scroller = nullptr;
  engine::DisplayObject* control = nullptr;
  std::function<bool()> pressed;
};

struct DragFixture : KitFixture, ::testing::WithParamInterface<Case> {
  engine::Bitmap bitmap{120, 60};
  std::unique_ptr<engine::Texture> texture = engine::Texture::fromBitmap(bitmap);
  int acted = 0;

  std::unique_ptr<engine::DisplayObject> makeControl(Kind kind, Built& built) {
    switch (kind) {
      case Kind::Button:
      case Kind::Check: {
        std::unique_ptr<Button> b =
            kind == Kind::Check ? std::make_unique<Check>("Play Sound") : std::make_unique<Button>("Open");
        b->setSize(120, 60);
        b->onTriggered = [this] { ++acted; };
        Button* raw = b.get();
        built.pressed = [raw] { return raw->isDown(); };
        built.control = raw;
        return b;
      }
      case Kind::SimpleButton: {
        auto b = std::make_unique<engine::SimpleButton>(texture.get());
        b->onTriggered = [this] { ++acted; };
        engine::SimpleButton* raw = b.get();
        built.pressed = [raw] { return raw->isDown(); };
        built.control = raw;
        return b;
      }
    }
    return nullptr;
  }

  Built build(const Case& c) {
    Built built;
    if (c.holder == Holder::ListRows) {
      auto list = std::make_unique<List>();
      list->setSize(200, 300);
      std::vector<std::any> items;
      for (int i = 0; i < 30; ++i) items.emplace_back(std::string("Row ") + std::to_string(i));
      list->setItems(std::move(items));
      list->onItemTriggered = [this](std::size_t) { ++acted; };
      built.scroller = list.get();
      stage.setRoot(std::move(list));
      built.scroller->validate();
      DefaultListItemRenderer* row = static_cast<List*>(built.scroller)->rendererFor(0);
      built.control = row;
      built.pressed = [row] { return row->isDown(); };
      return built;
    }
    auto scroller = std::make_unique<ScrollContainer>();
    scroller->setSize(200, 300);
    scroller->setLayout(std::make_unique<VerticalLayout>());
    if (c.holder == Holder::InsideFixedScroller) {
      // A container whose content fits, so it never scrolls: the outer one takes the drag.
      auto inner = std::make_unique<ScrollContainer>();
      inner->setSize(200, 100);
      inner->addItem(makeControl(c.kind, built));
      scroller->addItem(std::move(inner));
    } else {
      scroller->addItem(makeControl(c.kind, built));
    }
    for (int i = 0; i < 20; ++i) scroller->addItem(std::make_unique<engine::Quad>(50.f, 40.f));
    built.scroller = scroller.get();
    stage.setRoot(std::move(scroller));
    built.scroller->validate();
    return built;
  }
};

TEST_P(DragFixture, ADragScrollsAndCancelsTheTouchATapStillActs) {
  const Built built = build(GetParam());
  ASSERT_TRUE(built.control);
  const engine::Point start = built.control->localToGlobal({20, 30});

  tap(start.x, start.y);
  EXPECT_EQ(acted, 1);

  // Up by 60 px in steps of 6: the content, and the control with it, follows the
  // finger, so the release lands on the control again.
  touches.begin(1, start);
  EXPECT_TRUE(built.pressed());
  for (int i = 1; i <= 10; ++i) {
    clock.advance(16);
    touches.move(1, {start.x, start.y - 6.f * static_cast<float>(i)});
    if (i == 3) {
      EXPECT_FALSE(built.pressed()) << "still pressed once the drag began";
    }
  }
  const engine::Point now = built.control->localToGlobal({20, 30});
  touches.end(1, now);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(built.pressed());
  EXPECT_GT(built.scroller->verticalScrollPosition(), 40);
  EXPECT_EQ(touches.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ContainersAndControls, DragFixture,
    ::testing::Values(Case{"ButtonInScroller", Holder::Scroller, Kind::Button},
                      Case{"CheckInScroller", Holder::Scroller, Kind::Check},
                      Case{"SimpleButtonInScroller", Holder::Scroller, Kind::SimpleButton},
                      Case{"ButtonInsideAFixedScroller", Holder::InsideFixedScroller, Kind::Button},
                      Case{"CheckInsideAFixedScroller", Holder::InsideFixedScroller, Kind::Check},
                      Case{"SimpleButtonInsideAFixedScroller", Holder::InsideFixedScroller,
                           Kind::SimpleButton},
                      Case{"ListRow", Holder::ListRows, Kind::Button}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
