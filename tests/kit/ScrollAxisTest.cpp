#include <gtest/gtest.h>

#include "kit/ScrollAxis.h"

using kit::ScrollAxis;

namespace {

// A 1,000-pixel range in a 500-pixel view.
ScrollAxis axis(bool elastic = true) {
  ScrollAxis a;
  a.elastic = elastic;
  a.setBounds(0, 1000, 500);
  return a;
}

// Drags the pointer from `from` by `by` pixels over `ms` in 10 ms steps, starting at t.
std::int64_t fling(ScrollAxis& a, double from, double by, std::int64_t ms, std::int64_t t = 0) {
  a.beginDrag(from, t);
  for (std::int64_t s = 10; s <= ms; s += 10) a.drag(from + by * s / ms, t + s);
  a.endDrag(t + ms);
  return t + ms;
}

int settle(ScrollAxis& a) {
  int frames = 0;
  while (a.step(16) && frames < 10'000) ++frames;
  return frames;
}

}  // namespace

TEST(ScrollAxis, ContentFollowsTheFingerAndMomentumCarriesOnThenStops) {
  ScrollAxis a = axis();
  fling(a, 400, -200, 100);  // finger up 200 px in 100 ms: 2 px/ms forward
  EXPECT_DOUBLE_EQ(a.position(), 200);
  EXPECT_NEAR(a.velocity(), 2.0, 1e-9);
  a.step(16);
  EXPECT_GT(a.position(), 230);
  const int frames = settle(a);
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(a.velocity(), 0);
  EXPECT_GT(a.position(), 400);
  EXPECT_LE(a.position(), 1000);
  EXPECT_FALSE(a.moving());
}

TEST(ScrollAxis, AFingerThatStoppedBeforeLiftingThrowsNothing) {
  ScrollAxis a = axis();
  a.beginDrag(400, 0);
  a.drag(300, 50);
  a.drag(300, 100);
  a.endDrag(400);
  EXPECT_EQ(a.velocity(), 0);
  EXPECT_FALSE(a.step(16));
  EXPECT_DOUBLE_EQ(a.position(), 100);
}

TEST(ScrollAxis, ElasticEdgeDragsHeavyThenSpringsBack) {
  ScrollAxis a = axis();
  a.beginDrag(0, 0);
  a.drag(90, 10);  // pulling down at the start: only a share of the travel counts
  EXPECT_NEAR(a.position(), -90 * ScrollAxis::EDGE_RESISTANCE, 1e-9);
  a.drag(2000, 20);  // never further than half the view
  EXPECT_DOUBLE_EQ(a.position(), -250);
  a.endDrag(500);
  EXPECT_TRUE(a.moving());
  settle(a);
  EXPECT_DOUBLE_EQ(a.position(), 0);
}

TEST(ScrollAxis, FlingPastTheEndOvershootsAndReturnsToTheEdge) {
  ScrollAxis a = axis();
  a.scrollTo(950);
  fling(a, 400, -300, 100);
  double furthest = a.position();
  while (a.step(16)) furthest = std::max(furthest, a.position());
  EXPECT_GT(furthest, 1000);
  EXPECT_LE(furthest, 1250);
  EXPECT_DOUBLE_EQ(a.position(), 1000);
}

TEST(ScrollAxis, WithoutElasticityEverythingClampsAtTheEdges) {
  ScrollAxis a = axis(false);
  a.beginDrag(0, 0);
  a.drag(300, 10);
  EXPECT_DOUBLE_EQ(a.position(), 0);
  a.endDrag(10);
  a.scrollTo(950);
  fling(a, 400, -300, 100, 100);
  while (a.step(16)) EXPECT_LE(a.position(), 1000);
  EXPECT_DOUBLE_EQ(a.position(), 1000);
}

TEST(ScrollAxis, WheelAndJumpsStayInRangeAndShrinkingTheRangeKeepsItValid) {
  ScrollAxis a = axis();
  a.scrollBy(-50);
  EXPECT_DOUBLE_EQ(a.position(), 0);
  a.scrollBy(120);
  EXPECT_DOUBLE_EQ(a.position(), 120);
  a.scrollTo(5000);
  EXPECT_DOUBLE_EQ(a.position(), 1000);
  a.setBounds(0, 300, 500);  // content shrank: the offset springs back into range
  settle(a);
  EXPECT_DOUBLE_EQ(a.position(), 300);
  a.setBounds(0, -10, 500);  // content smaller than the view: the range is just 0
  EXPECT_DOUBLE_EQ(a.maximum(), 0);
}
