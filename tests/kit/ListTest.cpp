/*
 * Checks that lists build renderers for the rows in view and reuse them while scrolling, however
 * many items they hold. The tests put a list on the fixture's stage, validate it so that its rows
 * exist, then scroll by touch or by index and read back renderers, counts and selection. Flat,
 * grouped and tiled lists are covered. Expected positions come from the typical row height where
 * the theme decides it, and from fixed sizes where the test sets them.
 */
#include <cmath>
#include <string>

#include "KitFixture.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/TiledRowsLayout.h"

using namespace kit;

namespace {

// Items are records, so a list shows these names only once its label field is set to "name".
std::vector<std::any> rows(int n) {
  std::vector<std::any> out;
  for (int i = 0; i < n; ++i) out.emplace_back(ItemRecord{{"name", std::string("Row ") + std::to_string(i)}});
  return out;
}

// The stage owns the list and `list` merely points at it. Validating comes last, after the list
// has joined the stage and so taken its look from the theme; the tests read row heights and
// renderers straight away.
struct ListFixture : KitFixture {
  List* list = nullptr;
  void SetUp() override {
    auto l = std::make_unique<List>();
    l->setSize(320, 480);
    l->setLabelField("name");
    l->setItems(rows(1000));
    list = l.get();
    stage.setRoot(std::move(l));
    list->validate();
  }
  // The most rows a 480 high view can touch. The extra one covers a view that cuts a row at both
  // ends: with rows of 50, ten cover it from the top, but scrolled by 45 it touches eleven.
  std::size_t rowsInView() const {
    const float h = list->typicalItemSize().height;
    return static_cast<std::size_t>(std::ceil(480 / h)) + 1;
  }
};

}  // namespace

TEST_F(ListFixture, AThousandRowsBuildOnlyTheVisibleRenderers) {
  const float rowH = list->typicalItemSize().height;
  // Also makes the check on row 40 below hold: with rows over 20 high it starts beyond 800, well
  // outside the view.
  ASSERT_GT(rowH, 20);
  EXPECT_EQ(list->contentSize().height, 1000 * rowH);
  EXPECT_LE(list->renderersBuilt(), rowsInView());
  EXPECT_GE(list->activeRenderers(), static_cast<std::size_t>(480 / rowH));
  EXPECT_EQ(list->rendererFor(3)->label(), "Row 3");
  EXPECT_EQ(list->rendererFor(3)->y(), 3 * rowH);
  EXPECT_EQ(list->rendererFor(3)->width(), 320);  // rows stretch across
  EXPECT_EQ(list->rendererFor(40), nullptr);
}

TEST_F(ListFixture, ScrollingRecyclesRenderersInsteadOfBuildingMore) {
  // A drag of 150 pixels up leaves the list scrolled. The three virtual seconds let any movement
  // after the release run out before the renderers are counted.
  drag(160, 400, -15, 10);
  clock.advance(3000);
  // Part-way between rows one more row shows; from then on the pool is enough.
  const std::size_t built = list->renderersBuilt();
  EXPECT_LE(built, rowsInView());
  // Twenty more drags of 300 pixels each pass many rows through the view; the count taken above
  // must not grow, even after the jumps to rows 700 and 999.
  for (int i = 0; i < 20; ++i) drag(160, 400, -15, 20);
  clock.advance(3000);
  EXPECT_GT(list->verticalScrollPosition(), 1000);
  list->scrollToIndex(700);
  EXPECT_EQ(list->verticalScrollPosition(), 700 * list->typicalItemSize().height);
  list->scrollToIndex(999);  // as far as it goes
  EXPECT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
  EXPECT_EQ(list->renderersBuilt(), built);
  ASSERT_NE(list->rendererFor(999), nullptr);
  EXPECT_EQ(list->rendererFor(999)->label(), "Row 999");
  EXPECT_EQ(list->rendererFor(0), nullptr);
}

// The two changes counted at the end are the tap and the new items, which clear the selection. The
// drag and the refused index 1000, one past the last row, raise none.
TEST_F(ListFixture, ATapSelectsItsRowAndRaisesOneChange) {
  int changes = 0;
  list->onChange = [&] { ++changes; };
  const float rowH = list->typicalItemSize().height;
  tap(100, 2 * rowH + 5);
  EXPECT_EQ(list->selectedIndex(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(list->rendererFor(2)->isSelected());
  EXPECT_FALSE(list->rendererFor(1)->isSelected());
  // A drag over a row is a scroll, not a selection.
  drag(100, 5 * rowH, -30, 5);
  EXPECT_EQ(list->selectedIndex(), 2);
  EXPECT_EQ(std::any_cast<ItemRecord>(*list->selectedItem()).at("name").type(), typeid(std::string));
  EXPECT_FALSE(list->setSelectedIndex(1000));
  list->setItems(rows(3));
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(changes, 2);
}

TEST_F(ListFixture, RenderersBearTheListsStyleNamesAndItsProperties) {
  int styled = 0;
  // Registered before the list validates again, because a control gets its look when it joins the
  // stage and is not restyled later.
  kit->theme().setStyler<DefaultListItemRenderer>("row-style", [&](DefaultListItemRenderer& r) {
    ++styled;
    r.setHeight(30);
  });
  list->setItemRendererStyleNames({"row-style"});
  list->setItemRendererProperties([](DefaultListItemRenderer& r) { r.setGap(99); });
  list->validate();
  EXPECT_EQ(list->typicalItemSize().height, 30);
  EXPECT_EQ(static_cast<std::size_t>(styled), list->renderersBuilt());
  EXPECT_EQ(list->rendererFor(0)->gap(), 99);
  EXPECT_TRUE(list->rendererFor(0)->hasStyleName("row-style"));
  // Rows of 30 fill 480 exactly; row 16 would start at 480 and is not in view.
  EXPECT_EQ(list->activeRenderers(), 16u);
}

// String items need no label field: they are their own labels. Setting a label function later
// relabels rows that already exist, once the list validates.
TEST_F(KitFixture, PlainTextItemsAndLabelFunctions) {
  auto l = std::make_unique<List>();
  l->setSize(200, 200);
  l->setItems({std::string("Zoë"), std::string("Ødegaard")});
  List& list = static_cast<List&>(stage.setRoot(std::move(l)));
  list.validate();
  EXPECT_EQ(list.rendererFor(1)->label(), "Ødegaard");
  list.setLabelFunction([](const std::any& a) { return "· " + std::any_cast<std::string>(a); });
  list.validate();
  EXPECT_EQ(list.rendererFor(0)->label(), "· Zoë");
}

namespace {

// Six letters of nine terms: 6 header rows and 48 item rows, 54 rows in all.
std::vector<ListGroup> glossary() {
  std::vector<ListGroup> groups;
  for (char letter : std::string("ABCDEF")) {
    ListGroup g;
    g.header = std::string(1, letter);
    for (int i = 0; i < 8; ++i)
      g.children.emplace_back(std::string(1, letter) + " term " + std::to_string(i));
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace

// A group is 24 + 8 x 30 = 264 high. The second header therefore starts at 264 and its first item
// at 288, both inside 300, while the next item starts at 318: nine rows and two more make the 11
// built. The last item of a group has its own style name and so counts as a kind of its own beside
// headers and other items.
TEST_F(KitFixture, GroupedListBuildsOnlyVisibleRowsAndRecyclesThemByKind) {
  auto l = std::make_unique<GroupedList>();
  l->setSize(320, 300);
  l->setHeaderHeight(24);
  l->setItemHeight(30);
  l->setLastItemRendererStyleNames({"last"});
  l->setGroups(glossary());
  auto& list = static_cast<GroupedList&>(stage.setRoot(std::move(l)));
  list.validate();
  EXPECT_EQ(list.rowCount(), 54u);
  const std::size_t built = list.renderersBuilt();
  EXPECT_EQ(built, 11u);  // rows 0 to 10 start above 300
  EXPECT_EQ(list.itemRendererFor(0, 3)->y(), 24 + 3 * 30);
  EXPECT_EQ(list.headerRendererFor(0)->labelControl().text(), "A");
  EXPECT_EQ(list.itemRendererFor(0, 3)->label(), "A term 3");
  EXPECT_FALSE(list.itemRendererFor(0, 3)->hasStyleName("last"));
  ASSERT_NE(list.itemRendererFor(0, 7), nullptr);  // 24 + 8 x 30 fit in 300
  EXPECT_TRUE(list.itemRendererFor(0, 7)->hasStyleName("last"));
  EXPECT_EQ(list.itemRendererFor(2, 0), nullptr);

  for (int i = 0; i < 6; ++i) {
    list.scrollToLocation(i, 0);
    ASSERT_NE(list.itemRendererFor(i, 0), nullptr) << i;
    EXPECT_EQ(list.itemRendererFor(i, 0)->label(), std::string(1, "ABCDEF"[i]) + " term 0");
  }
  list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
  EXPECT_EQ(list.itemRendererFor(5, 7)->label(), "F term 7");
  // Each kind's pool grew at most by what one screenful holds of it.
  EXPECT_LE(list.renderersBuilt(), built + 3);

  int changes = 0;
  list.onChange = [&] { ++changes; };
  // The list is scrolled to its end, so the row's place is converted to stage coordinates, which
  // tap() takes.
  const engine::Point at = list.itemRendererFor(5, 7)->localToGlobal({10, 10});
  tap(at.x, at.y);
  EXPECT_EQ(list.selectedLocation(), (GroupedList::Location{5, 7}));
  EXPECT_EQ(std::any_cast<std::string>(*list.selectedItem()), "F term 7");
  EXPECT_EQ(changes, 1);
  // Groups run from 0 to 5 and items from 0 to 7; both calls go one past the end and are refused.
  EXPECT_FALSE(list.setSelectedLocation(6, 0));
  EXPECT_FALSE(list.setSelectedLocation(0, 8));
}

TEST_F(KitFixture, AGridListOnAVirtualTiledLayoutBuildsOnlyTheCellsInView) {
  auto l = std::make_unique<List>();
  auto tiles = std::make_unique<TiledRowsLayout>();
  tiles->horizontalGap = tiles->verticalGap = 10;
  tiles->useVirtualLayout = true;
  l->setLayout(std::move(tiles));
  // The fixed 90 x 90 size is what the layout receives as its typical item, so the cell steps do
  // not depend on the theme or the font.
  l->setItemRendererProperties([](DefaultListItemRenderer& r) {
    r.setHasLabel(false);
    r.setPadding(0);
    r.setSize(90, 90);
  });
  std::vector<std::any> cells;
  for (int i = 0; i < 300; ++i) cells.emplace_back(std::string("cell"));
  l->setItems(std::move(cells));
  l->setSize(300, 250);  // three columns; rows 100 apart
  auto& grid = static_cast<List&>(stage.setRoot(std::move(l)));
  grid.validate();
  EXPECT_EQ(grid.contentSize().height, 100 * 100 - 10);
  EXPECT_EQ(grid.activeRenderers(), 9u);  // rows 0, 1 and the top of 2
  EXPECT_EQ(grid.rendererFor(4)->x(), 100);
  EXPECT_EQ(grid.rendererFor(4)->y(), 100);
  const std::size_t built = grid.renderersBuilt();
  // With three columns, item 150 opens row 50, at 50 x 100 = 5000. The allowance of 3 below is one
  // more row of cells.
  grid.scrollToIndex(150);  // row 50
  EXPECT_EQ(grid.rendererFor(150)->y(), 5000);
  EXPECT_EQ(grid.rendererFor(150)->label(), "");
  EXPECT_LE(grid.renderersBuilt(), built + 3);
}
