/*
 * Moves a renderer pool through a series of index ranges and checks how many renderers it builds,
 * binds and parks, then checks which index changes a list selection accepts and reports. The
 * fixture hands the pool three callbacks, to build, bind and hide a renderer, and each leaves a
 * trace in the fixture or the renderer that the test reads back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/ListSelection.h"
#include "kit/RendererPool.h"

using namespace kit;

namespace {

struct FakeRenderer {
  std::size_t index = 0;
  bool visible = false;
};

struct PoolFixture : ::testing::Test {
  // Owns every renderer built, as the pool gets only raw pointers. Growing the vector moves the
  // unique_ptrs but not what they point to, so those pointers stay valid.
  std::vector<std::unique_ptr<FakeRenderer>> owned;
  int binds = 0;
  RendererPool<FakeRenderer> pool{
      [this] { return owned.emplace_back(std::make_unique<FakeRenderer>()).get(); },
      [this](FakeRenderer& r, std::size_t i) {
        r.index = i;
        r.visible = true;
        ++binds;
      },
      [](FakeRenderer& r) { r.visible = false; }};
};

}  // namespace

TEST_F(PoolFixture, BuildsOnlyForTheRangeAndRecyclesWhatScrollsAway) {
  pool.show({0, 10});
  EXPECT_EQ(pool.built(), 10u);
  pool.show({3, 13});  // three leave, three come: no new renderer
  EXPECT_EQ(pool.built(), 10u);
  // Ten binds for the first range and three for rows 10 to 12; rows 3 to 9 stay in view and are
  // not bound again.
  EXPECT_EQ(binds, 13);
  for (std::size_t i = 3; i < 13; ++i) EXPECT_EQ(pool.rendererFor(i)->index, i);
  EXPECT_EQ(pool.rendererFor(0), nullptr);
  pool.show({500, 511});  // one more row in view than before
  EXPECT_EQ(pool.built(), 11u);
  pool.show({500, 505});
  // Five of the 11 renderers are in use, which leaves 11 - 5 = 6 parked.
  EXPECT_EQ(pool.parked(), 6u);
  std::size_t visible = 0;
  for (auto& r : owned) visible += r->visible;
  EXPECT_EQ(visible, 5u);
  pool.invalidate();
  EXPECT_TRUE(pool.active().empty());
  EXPECT_EQ(pool.parked(), 11u);
}

TEST(ListSelection, ChangesFireOnlyOnRealChangesAndOutOfRangeIsRefused) {
  ListSelection s;
  int changes = 0;
  s.onChange = [&] { ++changes; };
  EXPECT_FALSE(s.select(0));  // no items yet
  s.setCount(3);
  EXPECT_TRUE(s.select(2));
  EXPECT_TRUE(s.select(2));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(s.select(3));
  EXPECT_FALSE(s.select(-2));
  EXPECT_EQ(s.selectedIndex(), 2);
  s.setCount(2);  // the selected item went away
  EXPECT_EQ(s.selectedIndex(), ListSelection::NONE);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(s.select(ListSelection::NONE));
  EXPECT_EQ(changes, 2);
}
