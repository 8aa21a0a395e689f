#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KitFixture.h"
#include "kit/Label.h"

using namespace kit;

namespace {

// A theme whose one look leaves a mark on the labels it styles.
std::unique_ptr<Theme> marking(std::string mark) {
  auto theme = std::make_unique<Theme>();
  theme->setStyler<Label>([mark = std::move(mark)](Label& label) { label.setName(mark); });
  return theme;
}

}  // namespace

TEST_F(KitFixture, ALaterThemeStylesTheControlsThatJoinAfterItAndLeavesEarlierOnesAlone) {
  kit->setTheme(marking("first"));
  Label& early = stage.addChild(std::make_unique<Label>("early"));
  EXPECT_EQ(early.name(), "first");

  kit->setTheme(marking("second"));
  Label& late = stage.addChild(std::make_unique<Label>("late"));
  EXPECT_EQ(late.name(), "second");
  EXPECT_EQ(early.name(), "first");

  // Joining again does not restyle a control under the new theme.
  stage.addChild(stage.removeChild(early));
  EXPECT_EQ(early.name(), "first");
}
