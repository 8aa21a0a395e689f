#pragma once

namespace engine {

// A position in some display object's coordinate space (stage pixels at the top).
struct Point {
  float x = 0;
  float y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace engine
