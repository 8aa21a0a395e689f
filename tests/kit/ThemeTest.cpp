#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Theme.h"

using namespace kit;

namespace {

struct Plain : Stylable {
  std::vector<std::string> looks;
};
struct Derived : Plain {};

struct ThemeFixture : ::testing::Test {
  Theme theme;
  void SetUp() override {
    theme.setStyler<Plain>([](Plain& p) { p.looks.push_back("plain"); });
    theme.setStyler<Plain>("red", [](Plain& p) { p.looks.push_back("plain/red"); });
    theme.setStyler<Plain>("wide", [](Plain& p) { p.looks.push_back("plain/wide"); });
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
  EXPECT_EQ(p.looks, (std::vector<std::string>{"plain", "plain/wide", "plain/red"}));
  EXPECT_TRUE(p.styled());
}

TEST_F(ThemeFixture, StylesOnceAndLaterNamesChangeNothing) {
  Plain p;
  p.addStyleName("red");
  theme.apply(p);
  p.addStyleName("wide");
  p.removeStyleName("red");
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
  EXPECT_TRUE(unnamed.styled());
}

TEST_F(ThemeFixture, ReRegisteringAKeyReplacesItsStyler) {
  theme.setStyler<Plain>("red", [](Plain& p) { p.looks.push_back("new red"); });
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
    p.addStyleName("wide");
  });
  Plain p;
  theme.apply(p);
  EXPECT_EQ(p.looks, (std::vector<std::string>{"plain"}));
}
