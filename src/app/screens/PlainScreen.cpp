/*
 * Copies the stage's size from the root once, at construction, and derives the edges from it: a
 * width of 1000 gives 50, 950 and a content width of 900, while without a root these measures stay
 * 0.
 */
#include "app/screens/PlainScreen.h"

#include "app/Main.h"
#include "app/Model.h"
#include "app/utils/AnalyticsTracker.h"

namespace vlback {

PlainScreen::PlainScreen()
    : root(Main::inst), model(&Model::getInstance()), tracker(&AnalyticsTracker::getInstance()) {
  if (root) {
    wid = root->wid;
    hei = root->hei;
    isOnTablet = root->isOnTablet;
  }
  scale = Main::SCALE;
  leftEdge = static_cast<int>(wid * 0.05);
  rightEdge = static_cast<int>(wid * 0.95);
  contentWid = static_cast<int>(wid * 0.9);
}

}  // namespace vlback
