#pragma once

#include <string>
#include <vector>

#include "app/screens/VLScreen.h"

namespace kit {
class Check;
class ScrollContainer;
}  // namespace kit

namespace vlback {

// Marks where the back hurts: a check spot for each pain area over the body picture, in
// a scroll area of its own. Next and Home keep the marked spots; Next goes on to the pain
// levels once one is marked.
class PainLocator : public VLScreen {
 public:
  PainLocator();

  // The spot controls in spot order; none until the deferred start has built them.
  const std::vector<kit::Check*>& spots() const { return spots_; }
  kit::ScrollContainer* scrollArea() const { return scrollArea_; }
  // The ids of the marked spots, in spot order.
  std::vector<std::string> markedIds() const;

  void onBackButton() override;

 protected:
  void initContent() override;
  void defferedStart() override;

 private:
  void navigateToPainLevels();
  void updateModelAndCache();
  // The top of the body picture below the banner.
  float addBanner(kit::ScrollContainer& area);

  kit::ScrollContainer* scrollArea_ = nullptr;
  std::vector<kit::Check*> spots_;
};

}  // namespace vlback
