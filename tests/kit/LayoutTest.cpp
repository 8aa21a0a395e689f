/*
 * Feeds plain sizes to the four layouts and compares the rectangles they return with ones worked
 * out by hand; no stage, control or renderer takes part. The table tests build a new layout for
 * each case, set its fields, call layout() with the children and the bounds, and name the case
 * when a comparison fails. An absent bound lets the layout take that dimension from its children.
 * The last test asks about virtual layouts, which compute positions from an item count and one
 * typical size instead of a list of children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/AnchorLayout.h"
#include "kit/HorizontalLayout.h"
#include "kit/TiledRowsLayout.h"
#include "kit/VerticalLayout.h"

using namespace kit;

namespace {

// Builds the children in the order given, which is also the order of the expected rectangles. The
// null third member means no anchor data, so it suits the layouts that place by size and order
// alone.
std::vector<LayoutItem> items(std::initializer_list<engine::Size> sizes) {
  std::vector<LayoutItem> out;
  for (engine::Size s : sizes) out.push_back({s.width, s.height, nullptr});
  return out;
}

// One row of the vertical table. An empty half of the bounds leaves that dimension to be measured,
// and content is the extent of the stack with its padding.
struct VerticalCase {
  const char* name;
  HorizontalAlign hAlign;
  VerticalAlign vAlign;
  LayoutBounds bounds;
  std::vector<engine::Rect> expected;
  engine::Size content;
};

}  // namespace

// Measured, the stack is 8+60+4 = 72 wide and 2+10+5+20+6 = 43 high. A width of 100 leaves 88
// inside the padding, so the centred 40 wide child starts at 8+(88-40)/2 = 32. A height of 100
// leaves 57 spare, which shifts both children by 28.5 for middle and 57 for bottom. Content height
// stays 43 when the bounds are taller or shorter, while content width follows a given width.
TEST(VerticalLayoutTable, PlacesStacksWithGapPaddingAlignmentAndStretch) {
  // Children 40x10 and 60x20, gap 5, padding top 2 right 4 bottom 6 left 8.
  const std::vector<VerticalCase> cases = {
      {"measured, left",
       HorizontalAlign::Left,
       VerticalAlign::Top,
       {},
       {{8, 2, 40, 10}, {8, 17, 60, 20}},
       {72, 43}},
      {"width 100, centred",
       HorizontalAlign::Center,
       VerticalAlign::Top,
       {100, {}},
       {{32, 2, 40, 10}, {22, 17, 60, 20}},
       {100, 43}},
      {"width 100, right",
       HorizontalAlign::Right,
       VerticalAlign::Top,
       {100, {}},
       {{56, 2, 40, 10}, {36, 17, 60, 20}},
       {100, 43}},
      {"width 100, stretched",
       HorizontalAlign::Justify,
       VerticalAlign::Top,
       {100, {}},
       {{8, 2, 88, 10}, {8, 17, 88, 20}},
       {100, 43}},
      {"height 100, middle",
       HorizontalAlign::Left,
       VerticalAlign::Middle,
       {{}, 100},
       {{8, 2 + 28.5f, 40, 10}, {8, 17 + 28.5f, 60, 20}},
       {72, 43}},
      {"height 100, bottom",
       HorizontalAlign::Left,
       VerticalAlign::Bottom,
       {{}, 100},
       {{8, 59, 40, 10}, {8, 74, 60, 20}},
       {72, 43}},
      {"height smaller than stack stays at top",
       HorizontalAlign::Left,
       VerticalAlign::Bottom,
       {{}, 10},
       {{8, 2, 40, 10}, {8, 17, 60, 20}},
       {72, 43}},
  };
  // The expectations do not stop the loop, so one failing case still lets the remaining ones
  // report.
  for (const auto& c : cases) {
    VerticalLayout layout;
    layout.gap = 5;
    layout.padding = {2, 4, 6, 8};
    layout.horizontalAlign = c.hAlign;
    layout.verticalAlign = c.vAlign;
    const auto result = layout.layout(items({{40, 10}, {60, 20}}), c.bounds);
    EXPECT_EQ(result.items, c.expected) << c.name;
    EXPECT_EQ(result.content, c.content) << c.name;
  }
}

// The same rules turned sideways: the second child starts at 3+10+3 = 16. With height 80 and
// padding of 1 above and below, 78 remains, so the 40 high child moves down by 19 in the middle
// and fills 78 when stretched. The row is 36 wide, so a width of 100 pushes it right by 64.
TEST(HorizontalLayoutTable, PlacesRowsWithGapPaddingAlignmentAndStretch) {
  struct Case {
    const char* name;
    HorizontalAlign hAlign;
    VerticalAlign vAlign;
    LayoutBounds bounds;
    std::vector<engine::Rect> expected;
  };
  const std::vector<Case> cases = {
      {"measured, top", HorizontalAlign::Left, VerticalAlign::Top, {}, {{3, 1, 10, 40}, {16, 1, 20, 60}}},
      {"height 80, middle",
       HorizontalAlign::Left,
       VerticalAlign::Middle,
       {{}, 80},
       {{3, 1 + 19, 10, 40}, {16, 1 + 9, 20, 60}}},
      {"height 80, stretched",
       HorizontalAlign::Left,
       VerticalAlign::Justify,
       {{}, 80},
       {{3, 1, 10, 78}, {16, 1, 20, 78}}},
      {"width 100, right",
       HorizontalAlign::Right,
       VerticalAlign::Bottom,
       {100, 80},
       {{3 + 64, 39, 10, 40}, {16 + 64, 19, 20, 60}}},
  };
  for (const auto& c : cases) {
    HorizontalLayout layout;
    layout.gap = 3;
    // Order is top, right, bottom, left. Right is 0 and differs from left, so swapping the two
    // would show up in the right-aligned case.
    layout.padding = {1, 0, 1, 3};
    layout.horizontalAlign = c.hAlign;
    layout.verticalAlign = c.vAlign;
    EXPECT_EQ(layout.layout(items({{10, 40}, {20, 60}}), c.bounds).items, c.expected) << c.name;
  }
}

// The column count is the number of tiles that fit with gaps and padding, but at least one. Two
// columns need 5+30+4+30+5 = 74 and three need 108, so 107 still gives two. A smaller child keeps
// its own size inside its tile: the 10 wide child centred in a 30 wide tile starts at 5+10 = 15.
TEST(TiledRowsLayoutTable, TilesTakeTheLargestChildAndWrapByWidth) {
  struct Case {
    const char* name;
    LayoutBounds bounds;
    // 0 leaves the column count to the layout, which then goes by the width or uses one row if
    // there is none.
    std::size_t requestedColumns;
    HorizontalAlign tileAlign;
    std::vector<engine::Rect> expected;
    engine::Size content;
  };
  // Three children; tiles 30 wide (widest) and 20 high (highest): not square.
  // Gaps 4 across, 6 down; padding 5 all round.
  const std::vector<Case> cases = {
      {"width 100 fits two columns",
       {100, {}},
       0,
       HorizontalAlign::Left,
       {{5, 5, 30, 20}, {39, 5, 10, 10}, {5, 31, 20, 20}},
       {100, 56}},
      {"exact fit of three: 5+30+4+30+4+30+5",
       {108, {}},
       0,
       HorizontalAlign::Left,
       {{5, 5, 30, 20}, {39, 5, 10, 10}, {73, 5, 20, 20}},
       {108, 30}},
      {"one pixel short of three",
       {107, {}},
       0,
       HorizontalAlign::Left,
       {{5, 5, 30, 20}, {39, 5, 10, 10}, {5, 31, 20, 20}},
       {107, 56}},
      {"narrower than a tile still has one column",
       {10, {}},
       0,
       HorizontalAlign::Left,
       {{5, 5, 30, 20}, {5, 31, 10, 10}, {5, 57, 20, 20}},
       {40, 82}},
      {"no width: one row",
       {},
       0,
       HorizontalAlign::Left,
       {{5, 5, 30, 20}, {39, 5, 10, 10}, {73, 5, 20, 20}},
       {108, 30}},
      {"no width, one column requested, centred in tile",
       {},
       1,
       HorizontalAlign::Center,
       {{5, 5, 30, 20}, {15, 31, 10, 10}, {10, 57, 20, 20}},
       {40, 82}},
  };
  for (const auto& c : cases) {
    TiledRowsLayout layout;
    layout.horizontalGap = 4;
    layout.verticalGap = 6;
    layout.padding = Padding::all(5);
    layout.requestedColumns = c.requestedColumns;
    layout.tileHorizontalAlign = c.tileAlign;
    const auto result = layout.layout(items({{30, 20}, {10, 10}, {20, 20}}), c.bounds);
    EXPECT_EQ(result.items, c.expected) << c.name;
    EXPECT_EQ(result.content, c.content) << c.name;
  }
}

// A tie on one side moves the child, and ties on both opposite sides set its size: left 10 and
// right 30 in a width of 200 give 160. Centre offsets count from the centred position, so 5 gives
// (200-20)/2+5 = 95. An anchor index measures the tie from the facing edge of that child: right 1
// against the box at x 10 ends at 9 and starts at -11, outside the container.
TEST(AnchorLayoutTable, TiesToContainerEdgesCentresAndOtherChildren) {
  struct Case {
    const char* name;
    AnchorData anchor;
    engine::Rect expected;
  };
  // Container 200x100; child 0 (20x10) is under test; child 1 is a 50x30 box at (10, 5).
  AnchorData first;
  first.left = 10;
  first.top = 5;
  // Lets each table row fill in only the ties it needs and leave the others unset, which differs
  // from a tie of 0.
  auto make = [](auto f) {
    AnchorData a;
    f(a);
    return a;
  };
  const std::vector<Case> cases = {
      {"untied stays at origin", {}, {0, 0, 20, 10}},
      {"left and top", make([](AnchorData& a) { a.left = 7, a.top = 3; }), {7, 3, 20, 10}},
      {"right and bottom", make([](AnchorData& a) { a.right = 7, a.bottom = 3; }), {173, 87, 20, 10}},
      {"left and right stretch", make([](AnchorData& a) { a.left = 10, a.right = 30; }), {10, 0, 160, 10}},
      {"top and bottom stretch", make([](AnchorData& a) { a.top = 10, a.bottom = 20; }), {0, 10, 20, 70}},
      {"centres with offsets",
       make([](AnchorData& a) { a.horizontalCenter = 5, a.verticalCenter = -5; }),
       {95, 40, 20, 10}},
      {"left of the other child's right edge",
       make([](AnchorData& a) { a.left = 4, a.leftAnchor = 1; }),
       {64, 0, 20, 10}},
      {"below the other child", make([](AnchorData& a) { a.top = 2, a.topAnchor = 1; }), {0, 37, 20, 10}},
      {"between other child and container's right edge",
       make([](AnchorData& a) { a.left = 0, a.leftAnchor = 1, a.right = 0; }),
       {60, 0, 140, 10}},
      {"right edge against the other child's left",
       make([](AnchorData& a) { a.right = 1, a.rightAnchor = 1; }),
       {-11, 0, 20, 10}},
  };
  for (const auto& c : cases) {
    // The dependent child comes first, so resolution must not rely on child order.
    const std::vector<LayoutItem> list = {{20, 10, &c.anchor}, {50, 30, &first}};
    const auto result = AnchorLayout().layout(list, {200, 100});
    EXPECT_EQ(result.items[0], c.expected) << c.name;
    EXPECT_EQ(result.items[1], (engine::Rect{10, 5, 50, 30})) << c.name;
  }
}

// The tied child reaches 10+30 = 40 across and 20+40 = 60 down; the one without anchor data sits
// at the origin and reaches 100 by 5. The content is the larger reach on each axis, so here each
// axis comes from a different child.
TEST(AnchorLayoutTable, MeasuresFromChildrenTiedToTheTopLeft) {
  AnchorData a;
  a.left = 10;
  a.top = 20;
  const std::vector<LayoutItem> list = {{30, 40, &a}, {100, 5, nullptr}};
  EXPECT_EQ(AnchorLayout().layout(list, {}).content, (engine::Size{100, 60}));
}

// Ranges are half open, from the first item in view to one past the last. The padding shifts every
// row, so row i covers 10+50i up to 58+50i.
TEST(VirtualLayouts, NameOnlyTheItemsInView) {
  VerticalLayout v;
  v.gap = 2;
  v.padding.top = 10;
  v.useVirtualLayout = true;
  const engine::Size row{100, 48};  // a step of 50
  struct Case {
    float scroll;
    float view;
    IndexRange expected;
  };
  // A scroll of 25 shows up to 505, short of row 10 at 510. At 60 row 0 has ended at 58 and row 10
  // has come in, giving 1 to 11. At 49,600 the end is held to the item count of 1000. A scroll of
  // -200, pulled past the top, shows only up to 280, so the range stops after row 5 and never
  // starts below 0.
  for (const Case& c : std::vector<Case>{{0, 480, {0, 10}},
                                         {0, 500, {0, 10}},
                                         {25, 480, {0, 10}},
                                         {60, 480, {1, 11}},
                                         {49'000, 480, {979, 990}},
                                         {49'600, 480, {991, 1000}},
                                         {-200, 480, {0, 6}}}) {
    EXPECT_EQ(v.indicesInView(1000, row, {}, {0, c.scroll, 100, c.view}), c.expected) << c.scroll;
  }
  // The last row has no gap after it, hence the 2 taken off. Width comes from the bounds, not from
  // the 100 wide row.
  EXPECT_EQ(v.virtualContentSize(1000, row, {320, {}}), (engine::Size{320, 1000 * 50 - 2 + 10}));
  EXPECT_EQ(v.virtualItemBounds(3, 1000, row, {}), (engine::Rect{0, 160, 100, 48}));

  // No padding is set here, so row r of tiles starts at 100r and ends at 100r+90.
  TiledRowsLayout t;
  t.horizontalGap = t.verticalGap = 10;
  t.useVirtualLayout = true;
  const engine::Size tile{90, 90};  // 3 columns in 300 (90+10+90+10+90), a row step of 100
  EXPECT_EQ(t.indicesInView(20, tile, {300, {}}, {0, 0, 300, 150}), (IndexRange{0, 6}));
  // The view spans 250 to 400. Row 2 still shows until 290, and row 4 starts exactly at 400, so it
  // is left out: items 6 to 11.
  EXPECT_EQ(t.indicesInView(20, tile, {300, {}}, {0, 250, 300, 150}), (IndexRange{6, 12}));
  // Twenty items in threes leave two in the seventh row, so the end is held to 20 rather than 21.
  EXPECT_EQ(t.indicesInView(20, tile, {300, {}}, {0, 600, 300, 150}), (IndexRange{18, 20}));
  EXPECT_EQ(t.virtualItemBounds(4, 20, tile, {300, {}}), (engine::Rect{100, 100, 90, 90}));
  // Seven rows of 100 less the last gap give 690; the partly filled row counts in full.
  EXPECT_EQ(t.virtualContentSize(20, tile, {300, {}}), (engine::Size{300, 690}));
}
