/*
 * Scales design lengths to the stage size held by Main, or leaves the scale at 1 while Main::inst
 * is unset.
 */
#include "app/utils/Relative.h"

#include "app/Main.h"

namespace vlback {

int relativeX(double length) {
  const int wid = Main::inst ? Main::inst->wid : 640;
  return static_cast<int>(length / 640 * wid);
}

int relativeY(double length) {
  const int hei = Main::inst ? Main::inst->hei : 960;
  return static_cast<int>(length / 960 * hei);
}

}  // namespace vlback
