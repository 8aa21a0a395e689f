#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Theme.h"

using namespace kit;

namespace {

struct Plain : Stylable {
  std::vector<std::string> looks;
};
// Adds nothing to Plain; it exists to be a different type, since stylers are looked up by the
// exact type.
struct Derived : Plain {};

struct ThemeFixture : ::testing::Test {
  Theme theme;
  void SetUp() override {
    theme.setStyler<Plain>([](Plain& p) { p.looks.push_back("plain"); });
    theme.setStyler<Plain>("red", [](Plain& p) { p.looks.push_back("plain/red"); });
    theme.setStyler<Plain>("wide", [](Plain& p) { p.looks.push_back("plain/wide"); });
    // Derived gets a styler for "red" only, with none for the bare type or for "wide", so any
    // other entry in its list would have to come from Plain's stylers.
    theme.setStyler<Derived>("red", [](Derived& p) { p.looks.push_back("derived/red"); });
  }
};

}  // namespace

TEST_F(ThemeFixture, AppliesKindStylerThenEachNameInOrder) {
  Plain p;
  p.addStyleName("wide");
  p.addStyleName("unknown");
  p.addStyleName("red");
  theme.apply(p);
  // "unknown" has no styler and is passed over without disturbing the names after it. The order is
  // that of adding the names, not of registering the stylers.
  EXPECT_EQ(p.looks, (std::vector<std::string>{"plain", "plain/wide", "plain/red"}));
  EXPECT_TRUE(p.styled());
}

TEST_F(ThemeFixture, StylesOnceAndLaterNamesChangeNothing) {
  Plain p;
  p.addStyleName("red");
  theme.apply(p);
  p.addStyleName("wide");
  p.removeStyleName("red");
  // The first apply() marked the object as styled, so this one runs nothing and the changed names
  // have no effect.
  theme.apply(p);
  EXPECT_EQ(p.looks, (std::vector<std::string>{"plain", "plain/red"}));
}

TEST_F(ThemeFixture, KindsMatchExactlySoASubclassGetsNoBaseStylers) {
  Derived d;
  d.addStyleName("red");
  d.addStyleName("wide");
  theme.apply(d);
  EXPECT_EQ(d.looks, (std::vector<std::string>{"derived/red"}));

  Derived unnamed;
  theme.apply(unnamed);
  EXPECT_TRUE(unnamed.looks.empty());
  // An object counts as styled even when no styler matched it.
  EXPECT_TRUE(unnamed.styled());
}

TEST_F(ThemeFixture, ReRegisteringAKeyReplacesItsStyler) {
  theme.setStyler<Plain>("red", [](Plain& p) { p.looks.push_back("new red"); });
  // Removes only the styler registered without a name; the one for "red" stays and still runs
  // below.
  theme.clearStyler<Plain>();
  Plain p;
  p.addStyleName("red");
  theme.apply(p);
  EXPECT_EQ(p.looks, (std::vector<std::string>{"new red"}));
  EXPECT_FALSE(theme.hasStyler<Plain>());
  EXPECT_TRUE(theme.hasStyler<Derived>("red"));
}

TEST_F(ThemeFixture, NamesAStylerAddsDoNotCount) {
  theme.setStyler<Plain>([](Plain& p) {
    p.looks.push_back("plain");
    // The name is added while the styler runs, too late for this pass, so "plain/wide" never
    // reaches the list.
    p.addStyleName("wide");
  });
  Plain p;
  theme.apply(p);
  EXPECT_EQ(p.looks, (std::vector<std::string>{"plain"}));
}

namespace {

// A stylable with three look properties, written as the kit's setters write them.
struct Panel : Stylable {
  Look<std::string> fill{"plain"}, border{"plain"}, corner{"plain"};
  void set(Look<std::string>& field, std::string value) { writeLook(field, std::move(value)); }
};

}  // namespace

TEST(ThemeLayers, CodeBeatsTheApplicationsLooksWhichBeatTheStockLook) {
  Theme theme;
  theme.setStockStyler<Panel>([](Panel& p) {
    p.set(p.fill, "stock");
    p.set(p.border, "stock");
    p.set(p.corner, "stock");
  });
  theme.setStockStyler<Panel>("card", [](Panel& p) { p.set(p.corner, "stock card"); });
  theme.setStyler<Panel>("card", [](Panel& p) {
    p.set(p.fill, "card");
    p.set(p.border, "card");
  });

  Panel card;
  card.addStyleName("card");
  card.set(card.border, "code");  // before the theme runs
  theme.apply(card);
  EXPECT_EQ(card.fill.get(), "card");
  EXPECT_EQ(card.border.get(), "code");
  EXPECT_EQ(card.corner.get(), "stock card");  // within a layer the name's styler comes last
  card.set(card.fill, "later code");
  EXPECT_EQ(card.fill.get(), "later code");

  Panel bare;
  bare.set(bare.corner, "code");
  theme.apply(bare);
  EXPECT_EQ(bare.fill.get(), "stock");
  EXPECT_EQ(bare.corner.get(), "code");
}
