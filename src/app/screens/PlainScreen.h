#pragma once

#include "kit/Screen.h"

namespace vlback {

class AnalyticsTracker;
class Main;
class Model;

// What the start screen and the home menu share: the root's whole stage, no frame.
class PlainScreen : public kit::Screen {
 protected:
  PlainScreen();

  Main* root = nullptr;
  Model* model = nullptr;
  AnalyticsTracker* tracker = nullptr;
  int wid = 0;
  int hei = 0;
  bool isOnTablet = false;
  double scale = 1;
  int leftEdge = 0;
  int rightEdge = 0;
  int contentWid = 0;
};

}  // namespace vlback
