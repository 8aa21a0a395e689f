#pragma once

#include "engine/text/StyleSheet.h"

namespace engine::testing {

// The style sheet the application's pages are shown with, at scale 1: what tests,
// benchmarks and the fuzz target parse real-looking pages with.
inline StyleSheet pageStyles() {
  StyleSheet s;
  s.setStyle("h1", {.size = 40, .color = 0x472f91});
  s.setStyle("h3", {.size = 29, .color = 0x472f91});
  s.setStyle("h4", {.size = 27, .color = 0x472f91});
  s.setStyle("p", {.size = 26, .leading = 2});
  s.setStyle(".emphasized", {.color = 0x000000});
  s.setStyle("br", {.leading = -10});
  s.setStyle("li", {.leading = 4});
  return s;
}

}  // namespace engine::testing
